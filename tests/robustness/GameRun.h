#pragma once
// The real game as a child process on the test's display: started in a working folder of the
// test's choosing, watched through the X server (its window, the frames it draws), driven with
// synthetic input, and closed as a window manager would close it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "GameHarness.h"

struct _XDisplay;

enum class GameOutput {
  file,        // standard output is kept and can be read after exit
  closed,      // started with descriptor 1 closed
  readerGone,  // a pipe whose reading end is closed before the game writes
};

inline void PrintTo(GameOutput output, std::ostream* out) {
  *out << (output == GameOutput::file     ? "file"
           : output == GameOutput::closed ? "closed"
                                          : "readerGone");
}

struct GameOptions {
  std::filesystem::path workingDirectory{};
  // Added to (or, with a null value, removed from) the test's own environment.
  EnvironmentChanges environment{};
  GameOutput output = GameOutput::file;
};

class GameRun {
 public:
  explicit GameRun(const GameOptions& options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // False when no window appeared in time or the game ended first.
  bool waitForWindow(std::chrono::seconds limit = std::chrono::seconds(20));
  // Waits until the window has been drawn `count` more times; returns how many were seen.
  int waitForFrames(int count, std::chrono::seconds limit = std::chrono::seconds(60));

  // Synthetic input through the X server, as a person's mouse and keyboard would send it.
  void drag(int motions);
  void pressSpace(int times);

  // A window manager's close: WM_DELETE_WINDOW.
  void closeWindow();
  // As `kill -<number>` from a shell would.
  void sendSignal(int number);
  // The raw wait status once the game has ended; nothing if it is still running at the limit.
  std::optional<int> waitForExit(std::chrono::seconds limit = std::chrono::seconds(20));
  bool running();

  long residentKilobytes() const;
  std::string standardOutput() const;
  std::string standardError() const;

 private:
  // The test's own connection to the X server, opened on first need: a game run without a
  // display needs none.
  void connect();

  int pid = -1;
  int waitStatus = 0;
  bool ended = false;
  std::filesystem::path outputFile;
  std::filesystem::path errorFile;
  _XDisplay* display = nullptr;
  unsigned long window = 0;
  unsigned long damage = 0;
  int damageEventBase = 0;
};

// The game's standard output after a run: count lines only, eight a frame, each frame a running
// count from 0 or 1 that rises by at most one a line, plus exactly `errorLines` copies of the one
// sound error line.
testing::AssertionResult isCountOutput(const std::string& output, int errorLines);

// "exited with status N" or "killed by signal N", for failure messages.
std::string describeStatus(int waitStatus);

inline const std::string soundErrorLine =
    "OF_ERROR: ofSoundPlayer: Could not load sound file data/mew.mp3";
