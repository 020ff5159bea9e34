#pragma once
// A test that plays one game: it prepares the data folder, starts the game, waits for its first
// frame, and can set the kitties out where the test knows them to be.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CountOutput.h"
#include "DataFolder.h"
#include "GameLook.h"
#include "GameProcess.h"
#include "GameWindow.h"

using namespace std::chrono_literals;

class Playthrough : public ::testing::Test {
 protected:
  // Copies the repository's data files of these names into the game's data folder.
  void useData(const std::vector<std::string>& names);
  // A rat picture of one opaque colour: the rat then shows as a 50x30 block of that colour tinted,
  // and nothing of it can be mistaken for a kitty.
  void useOpaqueRat(Rgba colour);

  // Starts the game and waits for its first frame; throws if it does not come.
  void start(const EnvironmentChanges& changes = {});
  // Presses Escape and returns how the game ended.
  std::string quitWithEscape();
  // The game's output once it has ended.
  ConsoleOutput console() const { return ConsoleOutput(game->standardOutput()); }

  // Takes snapshots until one meets the condition or the timeout passes; returns the last one.
  // Waiting for what should happen, rather than for a fixed time, keeps a loaded machine from
  // failing the test.
  Snapshot waitForSnapshot(const std::function<bool(const Snapshot&)>& condition,
                           std::chrono::milliseconds timeout = 10s);

  // Drags across eight spots in a row between the lowest pen and the highest rat, replacing every
  // kitty with one standing still at a known spot, then parks the pointer out of their reach.
  // The spots are far enough apart that the kitties neither push each other nor flee the pointer.
  // Returns the spots once a black kitty shows at each.
  std::vector<Point> placeKittiesInRow();

  DataFolder folder{DataFolder::Contents::nothing};
  std::optional<GameProcess> game;
  GameWindow window;
};

void letFramesPass(std::chrono::milliseconds duration);
