#pragma once
// What the game object's tests share: a graphics context for the drawing calls, a game object
// set up in the game's window size on known random draws, and a whole-state snapshot to compare.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FakeWindow.h"
#include "GlContext.h"
#include "OutputCapture.h"
#include "ScriptedDraws.h"
#include "WindowSize.h"
#include "testApp.h"

struct KittyState {
  float x, y, velocityX, velocityY, forceX, forceY;
  bool herded;
  float damping, drawnWidth, drawnHeight;

  bool operator==(const KittyState&) const = default;
};

inline KittyState stateOf(const particle& kitty) {
  return {kitty.position.x, kitty.position.y, kitty.velocity.x, kitty.velocity.y,
          kitty.force.x,    kitty.force.y,    kitty.herded,     kitty.damping,
          kitty.drawnWidth, kitty.drawnHeight};
}

inline void PrintTo(const KittyState& kitty, std::ostream* out) {
  *out << "{at (" << kitty.x << ", " << kitty.y << ") velocity (" << kitty.velocityX << ", "
       << kitty.velocityY << ") force (" << kitty.forceX << ", " << kitty.forceY << ")"
       << (kitty.herded ? " herded" : "") << " damping " << kitty.damping << " drawn "
       << kitty.drawnWidth << "x" << kitty.drawnHeight << "}";
}

struct GameState {
  std::vector<KittyState> kitties;
  bool repelMode;
  float penX, penY, penWidth, penHeight, ratX, ratY;
  int herdedCount, cursorX, cursorY;

  bool operator==(const GameState&) const = default;
};

inline GameState stateOf(const testApp& game) {
  GameState state{
      {},        game.repelMode, game.penX,        game.penY,    game.penWidth, game.penHeight,
      game.ratX, game.ratY,      game.herdedCount, game.cursorX, game.cursorY};
  for (const particle& kitty : game.kitties) state.kitties.push_back(stateOf(kitty));
  return state;
}

inline void PrintTo(const GameState& game, std::ostream* out) {
  *out << (game.repelMode ? "repelling" : "attracting") << ", pen (" << game.penX << ", "
       << game.penY << ") " << game.penWidth << "x" << game.penHeight << ", rat (" << game.ratX
       << ", " << game.ratY << "), " << game.herdedCount << " herded, cursor (" << game.cursorX
       << ", " << game.cursorY << "), kitties:";
  for (const KittyState& kitty : game.kitties) {
    *out << "\n  ";
    PrintTo(kitty, out);
  }
}

// A draw of n / 8 of the way from the lower bound to the upper.
constexpr int eighths(int n) { return 4096 * n; }

// Set-up's draws: pen at (359, 102.5), rat at (281, 639), and kitty i at
// (200 + 100 i, 887.5 - 112.5 i) with a damping of 0.01 + 0.005 i.
inline std::vector<int> knownSetUpDraws() {
  std::vector<int> draws = {eighths(3), eighths(4), eighths(2), eighths(6)};
  for (int i = 0; i < 8; ++i) {
    draws.insert(draws.end(), {eighths(i), eighths(7 - i), eighths(i)});
  }
  return draws;
}

class GameTest : public ::testing::Test {
 protected:
  // The pen and the count box are drawn in the game window's pixels, as in a frame.
  void SetUp() override {
    ensureGlContext();
    ofBeginFrame(windowWidth, windowHeight);
  }
  // Mesa's software renderer crashes at exit on drawing still queued then; finish it while the
  // test program is whole.
  void TearDown() override { glFinish(); }

  // The game's own set-up on the given draws; returns what it printed.
  static std::string setUpGame(testApp& target, std::vector<int> draws = knownSetUpDraws()) {
    const ScriptedDraws script(std::move(draws));
    OutputCapture output;
    target.onSetup();
    EXPECT_EQ(script.remaining(), 0u);
    return output.finish();
  }

  FakeWindow& window = useFakeWindow(windowWidth, windowHeight);
  testApp game;
};
