/*
 * Splits the game's output into lines, sorts them into count lines (one digit from 0 to 8 and a
 * space) and other lines, and groups the counts into frames of eight. isCountOutput then checks
 * the text as a whole: the last line must be complete, the only other lines must be sound errors
 * in the expected number, there must be at least one whole frame, and each frame must be a running
 * count.
 */
#include "CountOutput.h"

#include <algorithm>
#include <regex>
#include <sstream>

ConsoleOutput::ConsoleOutput(const std::string& text) {
  static const std::regex countLine("([0-8]) ");
  std::istringstream stream(text);
  std::vector<int> counts;
  for (std::string line; std::getline(stream, line);) {
    // Windows writes text lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    std::smatch match;
    if (std::regex_match(line, match, countLine)) {
      counts.push_back(std::stoi(match[1]));
    } else {
      otherLines.push_back(line);
    }
  }
  // Twelve counts make one frame with four left over; the flag records those four so that
  // isCountOutput can reject them.
  countLinesFillWholeFrames = counts.size() % 8 == 0;
  for (std::size_t first = 0; first + 8 <= counts.size(); first += 8) {
    std::array<int, 8> frame{};
    std::copy_n(counts.begin() + static_cast<long>(first), 8, frame.begin());
    frames.push_back(frame);
  }
}

bool isRunningCount(const std::array<int, 8>& frame) {
  int previous = 0;
  for (const int count : frame) {
    // Starting from 0, each count stays the same or rises by one: 0 1 1 2 passes, and 0 2 or 1
    // fails.
    if (count != previous && count != previous + 1) return false;
    previous = count;
  }
  return true;
}

testing::AssertionResult isCountOutput(const std::string& output, int errorLines) {
  // With no final newline, the last line may have been cut off in the middle of a write.
  if (!output.empty() && output.back() != '\n')
    return testing::AssertionFailure() << "the last line is cut short";
  const ConsoleOutput console(output);
  int errorsSeen = 0;
  for (const std::string& line : console.otherLines) {
    if (line != soundErrorLine)
      return testing::AssertionFailure() << "unexpected line \"" << line << "\"";
    ++errorsSeen;
  }
  if (errorsSeen != errorLines) {
    return testing::AssertionFailure()
           << errorsSeen << " sound error lines, expected " << errorLines;
  }
  if (console.frames.empty() || !console.countLinesFillWholeFrames) {
    return testing::AssertionFailure() << console.lines.size() - console.otherLines.size()
                                       << " count lines: not whole frames of eight";
  }
  for (std::size_t i = 0; i < console.frames.size(); ++i) {
    if (!isRunningCount(console.frames[i])) {
      testing::AssertionResult failure = testing::AssertionFailure();
      failure << "frame " << i + 1 << " is not a running count of eight kitties:";
      for (const int count : console.frames[i]) failure << " " << count;
      return failure;
    }
  }
  return testing::AssertionSuccess() << console.frames.size() << " frames";
}
