#pragma once
// The driver of the game's window on the test's own X display: it finds the window, counts the
// frames drawn into it, photographs it, and drives it with the real pointer and keyboard (XTest),
// as a player and a window manager would.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "GameProcess.h"
#include "Snapshot.h"

class GameWindow {
 public:
  // Connects to the test's display; throws when there is none.
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Waits until the game shows its window. False when that does not happen within the limit or
  // the game ends first.
  bool waitForWindow(GameProcess& game, std::chrono::milliseconds limit);
  // Waits until the game shows a window with its first frame drawn (the count box is painted).
  bool waitForFirstFrame(GameProcess& game, std::chrono::milliseconds limit);
  // Waits until the window has been drawn `count` more times; returns how many were seen.
  int waitForFrames(int count, std::chrono::milliseconds limit);

  // The size of the window, or nullopt once it is gone.
  std::optional<Point> size() const;
  Snapshot snapshot() const;

  // Each call sends its events in one go, so the game handles them between two frames.
  void movePointer(Point to);
  // Presses the left button at the pointer, moves it along `path`, releases it at the end of the
  // path and then moves it (unpressed) to `restAt`. With KITTYPEN_POINTER_MOTIONS_MERGED set (the
  // Windows game) the motions are kept apart: see the definition.
  void drag(const std::vector<Point>& path, Point restAt);
  // Focuses the window and types the key (an X keysym such as XK_space) `times` times, a press
  // after each release with no gap, as the server repeats a held key.
  void pressKey(unsigned long keysym, int times = 1);
  // A window manager's close: WM_DELETE_WINDOW.
  void requestClose();

 private:
  // The X connection and what it knows of the window, kept out of this header: Xlib's macros
  // (Bool, None, Status) would otherwise reach every test.
  struct Connection;
  std::unique_ptr<Connection> connection;
};
