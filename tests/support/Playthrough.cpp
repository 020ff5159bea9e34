#include "Playthrough.h"

#include <X11/keysym.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace {
// The pen reaches down to y = 450 at most and the rat starts at y = 564 at the least; a kitty is
// 100 high. Spots 115 apart keep every pair beyond the 100-pixel reach of their push.
constexpr int rowTop = 460;
constexpr int rowLeft = 70;
constexpr int rowSpacing = 115;
// Farther than 100 pixels from every spot of the row.
constexpr Point pointerRest{512, 300};
}  // namespace

void letFramesPass(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

void Playthrough::useData(const std::vector<std::string>& names) {
  for (const std::string& name : names) folder.copyData(name);
}

void Playthrough::useOpaqueRat(Rgba colour) { folder.writePicture("ratty.png", 100, 60, colour); }

void Playthrough::start(const EnvironmentChanges& changes) {
  game.emplace(GameOptions{.workingDirectory = folder.root(), .environment = changes});
  if (!window.waitForFirstFrame(*game, 60s)) {
    throw std::runtime_error("the game showed no frame; it ended with " +
                             describeStatus(game->waitForExit(0ms)));
  }
}

std::string Playthrough::quitWithEscape() {
  window.pressKey(XK_Escape);
  return describeStatus(game->waitForExit(20s));
}

Snapshot Playthrough::waitForSnapshot(const std::function<bool(const Snapshot&)>& condition,
                                      std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Snapshot snapshot = window.snapshot();
    if (condition(snapshot) || std::chrono::steady_clock::now() > deadline) return snapshot;
    letFramesPass(20ms);
  }
}

std::vector<Point> Playthrough::placeKittiesInRow() {
  std::vector<Point> spots;
  spots.reserve(8);
  for (int i = 0; i < 8; ++i) spots.push_back({rowLeft + i * rowSpacing, rowTop});
  window.movePointer(pointerRest);
  window.drag(spots, pointerRest);
  waitForSnapshot([&](const Snapshot& snapshot) {
    return std::all_of(spots.begin(), spots.end(), [&](const Point& spot) {
      const Box square{spot.x, spot.y, spot.x + kittySize, spot.y + kittySize};
      return snapshot.count(exactly(kittyBlack), square) > 0;
    });
  });
  return spots;
}
