// The game's set-up: the pen, the rat and the eight kitties from the random draws, in order.
#include <gtest/gtest.h>

#include <vector>

#include "CountOutput.h"
#include "GameTest.h"

namespace {

using GameSetUp = GameTest;

// The draws are taken in order: pen x, pen y, rat x, rat y, then x, y and damping for each kitty.
// Kitty i takes i/8 of each kitty range. For example, x = 200 + i/8 of 800, y = 100 + (7 - i)/8 of
// 900, and damping = 0.01 + i/8 of 0.04. The pen's size and the frame settings are not drawn.
TEST_F(GameSetUp, TakesTheDrawsForPenRatAndEachKittyInTurn) {
  setUpGame(game);

  EXPECT_EQ(game.penX, 359);    // 50 + 3/8 of 824
  EXPECT_EQ(game.penY, 102.5);  // 5 + 4/8 of 195
  EXPECT_EQ(game.ratX, 281);    // 50 + 2/8 of 924
  EXPECT_EQ(game.ratY, 639);    // 564 + 6/8 of 100
  EXPECT_EQ(game.penWidth, 300);
  EXPECT_EQ(game.penHeight, 250);
  EXPECT_TRUE(game.repelMode);
  EXPECT_EQ(game.herdedCount, 0);
  EXPECT_EQ(window.framesPerSecond, 60);
  EXPECT_TRUE(window.verticalSync);

  ASSERT_EQ(game.kitties.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const particle& kitty = game.kitties[i];
    EXPECT_EQ(kitty.position.x, 200 + 100 * i);
    EXPECT_EQ(kitty.position.y, 887.5 - 112.5 * i);
    EXPECT_NEAR(kitty.damping, 0.01 + 0.005 * i, 1e-7);
    EXPECT_EQ(kitty.velocity.x, 0);
    EXPECT_EQ(kitty.velocity.y, 0);
    EXPECT_FALSE(kitty.herded);
  }
}

struct Range {
  float low, high;
};

// Each range is half-open, with the low end included and the high end excluded. A draw of 0 must
// give exactly the low end.
void expectIn(float value, Range range, bool atLow) {
  EXPECT_GE(value, range.low);
  EXPECT_LT(value, range.high);
  if (atLow) {
    EXPECT_EQ(value, range.low);
  }
}

// There are 28 draws: four for the pen and the rat, plus three for each of the eight kitties. The
// same value is given for every draw, once at 0 and once at 32767.
TEST_F(GameSetUp, KeepsEveryDrawInsideItsRange) {
  for (const int draw : {0, 32767}) {
    SCOPED_TRACE(draw);
    testApp fresh;
    setUpGame(fresh, std::vector<int>(28, draw));
    const bool atLow = draw == 0;

    expectIn(fresh.penX, {50, 874}, atLow);
    expectIn(fresh.penY, {5, 200}, atLow);
    expectIn(fresh.ratX, {50, 974}, atLow);
    expectIn(fresh.ratY, {564, 664}, atLow);  // bounds given larger first
    ASSERT_EQ(fresh.kitties.size(), 8u);
    for (const particle& kitty : fresh.kitties) {
      expectIn(kitty.position.x, {200, 1000}, atLow);
      expectIn(kitty.position.y, {100, 1000}, atLow);
      expectIn(kitty.damping, {0.01f, 0.05f}, atLow);
    }
  }
}

// With no data files, a missing picture is an empty picture (width 0) and prints nothing. The
// missing sound prints just its one error line. Set-up still places all eight kitties.
TEST_F(GameSetUp, WithoutDataFilesSaysOnlyThatTheSoundIsMissing) {
  const std::string output = setUpGame(game);

  EXPECT_EQ(output, soundErrorLine + "\n");
  EXPECT_FALSE(game.mewSound.isLoaded());
  EXPECT_EQ(game.ratImage.getWidth(), 0);
  EXPECT_EQ(game.kitties.size(), 8u);
}

}  // namespace
