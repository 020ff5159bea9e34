#pragma once
// One run of the real game with its window, as the robustness tests watch it: started in a working
// folder of the test's choosing, watched through the X server (its window, the frames it draws),
// stormed with input, and closed as a window manager would close it.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "CountOutput.h"
#include "GameProcess.h"
#include "GameWindow.h"

class GameRun {
 public:
  explicit GameRun(const GameOptions& options) : process(options) {}

  pid_t id() const { return process.id(); }

  // False when no window appeared in time or the game ended first.
  bool waitForWindow(std::chrono::seconds limit = std::chrono::seconds(20));
  // Waits until the window has been drawn `count` more times; returns how many were seen.
  int waitForFrames(int count, std::chrono::seconds limit = std::chrono::seconds(60));

  // Storms of input through the X server, each sent in one go: a drag of `motions` pointer
  // reports across the middle of the window, and the space bar typed `times` times.
  void drag(int motions);
  void pressSpace(int times);
  void pressEscape();

  // What the window shows now.
  Snapshot snapshot() const { return window->snapshot(); }

  // A window manager's close: WM_DELETE_WINDOW.
  void closeWindow();
  // Closes the window; success when the game then ends in time with status 0.
  testing::AssertionResult closesWithStatusZero();
  // Closes the window of a game whose count lines ran into a full disk; success when it then ends
  // in time with status 1, having said so in the one line on standard error.
  testing::AssertionResult closesFailingOnAFullDisk();
  // The raw wait status once the game has ended; nothing if it is still running at the limit.
  std::optional<int> waitForExit(std::chrono::seconds limit = std::chrono::seconds(20)) {
    return process.waitForExit(limit);
  }
  bool running() { return process.isRunning(); }

  long residentKilobytes() const { return process.residentKilobytes(); }
  std::string standardOutput() const { return process.standardOutput(); }
  std::size_t unreadOutputBytes() const { return process.unreadOutputBytes(); }
  std::size_t outputPipeCapacity() const { return process.outputPipeCapacity(); }
  // With a stalled reader: waits until the pipe has no room for another frame of `frameBytes`;
  // fails when the game ends first or the pipe is not full by the limit.
  testing::AssertionResult fillsItsOutputPipe(
      std::size_t frameBytes, std::chrono::seconds limit = std::chrono::seconds(120));
  std::string standardError() const { return process.standardError(); }

 private:
  GameProcess process;
  // Connected on first need: a game run without a display needs none.
  std::optional<GameWindow> window;
};
