// The player's input: scatter, the pair-force toggle, the drag that replaces the oldest kitty,
// and every other input that must change nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "WindowSize.h"

namespace {

// The fixture starts from setUpGame's eight kitties and gives each kitty a velocity, force, herd
// flag and drawn size of its own. An input that changes the wrong kitty or field therefore shows
// up in the state comparisons.
class GameInput : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setUpGame(game);
    // Every kitty carries state of its own that only its own operations may change.
    for (int i = 0; i < 8; ++i) {
      particle& kitty = game.kitties[i];
      kitty.velocity.set(1.0f + i, -2.0f);
      kitty.force.set(0.5f, 0.25f * i);
      // Kitties 0, 3 and 6 start herded.
      kitty.herded = i % 3 == 0;
      kitty.drawnWidth = 64;
      kitty.drawnHeight = 48;
    }
  }
};

struct ScatterCase {
  int width, height;
};

// For each kitty, in list order, the first draw of its pair sets y and the second sets x. With
// eighths(i) then eighths(7 - i), kitty i lands at x = width * (7 - i) / 8 and y = height * i / 8.
// Only position and velocity change; force, herd flag and drawn size are kept.
TEST_F(GameInput, ScatterDrawsYThenXInsideTheWindowAndStopsEachKitty) {
  const ScatterCase cases[] = {{windowWidth, windowHeight}, {640, 480}};
  for (const ScatterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    window.resize(c.width, c.height);
    const GameState before = stateOf(game);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.insert(draws.end(), {eighths(i), eighths(7 - i)});
    const ScriptedDraws script(draws);

    game.onKeyDown(' ');

    // Zero left means scatter took exactly the sixteen scripted draws, two for each kitty.
    EXPECT_EQ(script.remaining(), 0u);
    GameState expected = before;
    for (int i = 0; i < 8; ++i) {
      KittyState& kitty = expected.kitties[i];
      kitty.x = c.width * (7 - i) / 8.0f;
      kitty.y = c.height * i / 8.0f;
      kitty.velocityX = kitty.velocityY = 0;
    }
    EXPECT_EQ(stateOf(game), expected);
  }
}

// Scatter leaves herd flags alone, and only the pen's herd test updates them. Kitty 0 lands
// outside and loses its flag. Kitty 3 was free, lands inside and, at size 0, has its corner and
// middle both inside, so it becomes herded.
TEST_F(GameInput, AScatteredKittyKeepsItsHerdFlagUntilTheNextHerdTest) {
  // The pen spans (359, 102.5) to (659, 352.5).
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.insert(draws.end(), {eighths(i), eighths(7 - i)});
  const ScriptedDraws script(draws);
  for (particle& kitty : game.kitties) {
    // At size 0 each kitty's middle is its corner.
    kitty.drawnWidth = kitty.drawnHeight = 0;
    kitty.herded = false;
  }
  game.kitties[0].herded = true;  // lands at (896, 0), outside
  game.kitties[2].herded = true;  // lands at (640, 191), inside

  game.onKeyDown(' ');
  ASSERT_TRUE(game.kitties[0].herded);
  ASSERT_TRUE(game.kitties[2].herded);
  ASSERT_FALSE(game.kitties[3].herded);  // lands at (512, 286.5), inside

  // The pen comes from setUpGame's draws: (359, 102.5), 300 by 250.
  game.drawPenAndCheckHerd(game.penX, game.penY, game.penWidth, game.penHeight);

  EXPECT_FALSE(game.kitties[0].herded);
  EXPECT_TRUE(game.kitties[2].herded);
  EXPECT_TRUE(game.kitties[3].herded);
}

// Lower-case 'r' flips repelMode and nothing else, so pressing it a second time restores the state
// before the first press.
TEST_F(GameInput, LowerCaseRTogglesThePairForce) {
  const GameState before = stateOf(game);
  const ScriptedDraws noDraws;

  game.onKeyDown('r');
  GameState expected = before;
  expected.repelMode = false;
  EXPECT_EQ(stateOf(game), expected);

  game.onKeyDown('r');
  EXPECT_EQ(stateOf(game), before);
}

struct InertInput {
  const char* name;
  std::function<void(testApp&)> send;
};

// All inputs go to the same game one after another and are compared with one snapshot, so a change
// made by any of them stays visible in every later check. Upper-case 'R' does not toggle the pair
// force.
TEST_F(GameInput, OtherKeysAndMouseEventsChangeNothing) {
  const InertInput inputs[] = {
      {"R", [](testApp& g) { g.onKeyDown('R'); }},
      {"Escape", [](testApp& g) { g.onKeyDown(27); }},
      {"left arrow", [](testApp& g) { g.onKeyDown(356); }},
      {"space released", [](testApp& g) { g.onKeyUp(' '); }},
      {"r released", [](testApp& g) { g.onKeyUp('r'); }},
      {"mouse moved", [](testApp& g) { g.onMouseMoved(30, 40); }},
      {"mouse pressed", [](testApp& g) { g.onMouseDown(30, 40, 0); }},
      {"mouse released", [](testApp& g) { g.onMouseUp(); }},
      {"mouse released at", [](testApp& g) { g.onMouseUpAt(30, 40, 2); }},
  };
  const GameState before = stateOf(game);
  const ScriptedDraws noDraws;
  for (const InertInput& input : inputs) {
    SCOPED_TRACE(input.name);
    input.send(game);
    EXPECT_EQ(stateOf(game), before);
  }
}

// Each drag removes the first kitty in the list and appends a new one, so the count stays at
// eight. After two drags the list is the old kitties 2 to 7 followed by the two new ones. The
// mouse button makes no difference.
TEST_F(GameInput, EachDragReplacesTheOldestKittyWithOneAtThePointer) {
  const GameState before = stateOf(game);
  const ScriptedDraws noDraws;

  game.onMouseDragged(-50, 2000, 0);
  game.onMouseDragged(1100, -7, 2);

  // A new kitty takes none of the removed kitty's velocity, force, herd flag or size.
  const KittyState dropped{0, 0, 0, 0, 0, 0, false, 0.08f, 0, 0};
  std::vector<KittyState> expected(before.kitties.begin() + 2, before.kitties.end());
  // Pointer positions are kept even outside the window, such as -50 and 2000.
  for (const auto& [x, y] : {std::pair{-50.0f, 2000.0f}, std::pair{1100.0f, -7.0f}}) {
    KittyState kitty = dropped;
    kitty.x = x;
    kitty.y = y;
    expected.push_back(kitty);
  }
  GameState after = before;
  after.kitties = expected;
  EXPECT_EQ(stateOf(game), after);
}

}  // namespace
