/*
 * Runs one game for a test: the first waitForWindow connects a GameWindow, and input storms and
 * window closes then go through it. Endings are judged from the process's wait status and, for a
 * full disk, from its standard error. drag, pressSpace, pressEscape and closeWindow use the window
 * directly, so waitForWindow must come first. waitForFrames returns 0 when no window has been
 * connected.
 */
#include "GameRun.h"

#include <X11/keysym.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

bool GameRun::waitForWindow(std::chrono::seconds limit) {
  // A second call reuses the connection and the window already found.
  if (!window) window.emplace();
  return window->waitForWindow(process, limit);
}

int GameRun::waitForFrames(int count, std::chrono::seconds limit) {
  return window ? window->waitForFrames(count, limit) : 0;
}

void GameRun::drag(int motions) {
  // A zigzag across the middle of the window, one pixel a report.
  std::vector<Point> path;
  path.reserve(static_cast<std::size_t>(motions));
  // x runs 300 to 699 and y switches between 300 and 301 every 400 reports: i = 0 gives (300,300),
  // i = 399 gives (699,300), i = 400 gives (300,301).
  for (int i = 0; i < motions; ++i) path.push_back({300 + i % 400, 300 + (i / 400) % 2});
  // The press in drag happens wherever the pointer is, so it is first put inside the window.
  window->movePointer({400, 300});
  // With zero motions the drag presses and releases at (400,300).
  window->drag(path, path.empty() ? Point{400, 300} : path.back());
}

void GameRun::pressSpace(int times) { window->pressKey(XK_space, times); }
void GameRun::pressEscape() { window->pressKey(XK_Escape); }

void GameRun::closeWindow() { window->requestClose(); }

testing::AssertionResult GameRun::fillsItsOutputPipe(std::size_t frameBytes,
                                                     std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Stops once one more frame would not fit: with a 4096-byte pipe and 24-byte frames, it stops
  // once more than 4072 bytes wait unread.
  while (unreadOutputBytes() + frameBytes <= outputPipeCapacity()) {
    // A game that ended cannot fill the pipe, so its status becomes the failure message.
    if (!running()) return testing::AssertionFailure() << describeStatus(waitForExit());
    if (std::chrono::steady_clock::now() > deadline) {
      return testing::AssertionFailure() << "the pipe never filled";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult GameRun::closesWithStatusZero() {
  closeWindow();
  const std::optional<int> status = waitForExit();
  if (!status)
    return testing::AssertionFailure() << "the game did not end after its window was closed";
  // A signal or any nonzero exit code fails.
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << describeStatus(*status);
}

testing::AssertionResult GameRun::closesFailingOnAFullDisk() {
  closeWindow();
  const std::optional<int> status = waitForExit();
  if (!status)
    return testing::AssertionFailure() << "the game did not end after its window was closed";
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 1) {
    return testing::AssertionFailure() << describeStatus(*status) << ", not status 1";
  }
  // The whole of standard error must be that one line, so any other message fails too.
  const std::string said = standardError();
  const std::string line =
      "kittypen: cannot write the herd count on standard output: No space left on device";
  // The Windows game's C runtime ends its text lines with CR LF.
  if (said != line + "\n" && said != line + "\r\n") {
    return testing::AssertionFailure() << "standard error: \"" << said << '"';
  }
  return testing::AssertionSuccess();
}
