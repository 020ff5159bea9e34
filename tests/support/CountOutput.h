#pragma once
// The game's standard output read back: the count lines, eight a frame, each frame a running
// count of the herded kitties, and whatever else was printed among them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The one line the game prints when its sound cannot be loaded.
inline const std::string soundErrorLine =
    "OF_ERROR: ofSoundPlayer: Could not load sound file data/mew.mp3";

// Standard output split into lines (ending in LF, or CR LF as on Windows), and the count lines
// grouped into frames of eight.
struct ConsoleOutput {
  explicit ConsoleOutput(const std::string& text);

  std::vector<std::string> lines;
  std::vector<std::string> otherLines;  // lines that are not count lines, in order
  std::vector<std::array<int, 8>> frames;
  bool countLinesFillWholeFrames = false;
};

// True when the eight values are a running count: each is the one before or one more, from 0.
bool isRunningCount(const std::array<int, 8>& frame);

// Count lines only, in whole frames (at least one), each frame a running count, plus exactly
// `errorLines` copies of the sound error line.
testing::AssertionResult isCountOutput(const std::string& output, int errorLines);
