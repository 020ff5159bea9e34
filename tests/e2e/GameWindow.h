#pragma once
// The game's window on the test's own X display: found, photographed, and driven with the real
// pointer and keyboard (XTest), as a player and a window manager would.
#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <vector>

#include "GameProcess.h"
#include "Snapshot.h"

class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Waits until the game shows a window with its first frame drawn (the count box is painted).
  // False when that does not happen within the timeout or the game ends first.
  bool waitForFirstFrame(GameProcess& game, std::chrono::milliseconds timeout);

  // The size of the window, or nullopt once it is gone.
  std::optional<Point> size() const;
  Snapshot snapshot() const;

  // Each call sends its events in one go, so the game handles them between two frames.
  void movePointer(Point to);
  // Presses the left button at the pointer, moves it along `path`, releases it at the end of the
  // path and then moves it (unpressed) to `restAt`.
  void drag(const std::vector<Point>& path, Point restAt);
  // Focuses the window and types one key (an X keysym such as XK_space).
  void pressKey(unsigned long keysym);
  // Asks the game to close as a window manager does (WM_DELETE_WINDOW).
  void requestClose();

 private:
  void fakeMotion(Point to);

  Display* display = nullptr;
  Window window = 0;
};
