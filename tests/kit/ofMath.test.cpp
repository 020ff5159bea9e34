/*
 * Checks ofRandom, both with ScriptedDraws supplying the raw draws and with the runtime generator
 * after ofSeedRandom. The scripted cases pin the result to the lower bound plus draw / 32768 of
 * the span: 0..1024 with a draw of 16384 gives 512, and -1..1 gives 0. The runtime cases check
 * that draws are 15-bit, can be replayed from a seed, and spread evenly.
 */
#include "ofMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScriptedDraws.h"

namespace {

// Equal bounds must not consume a draw. The one that stays queued gives 512 on the next call.
TEST(ofRandom, EqualBoundsReturnTheBoundWithoutDrawing) {
  const ScriptedDraws script({16384});
  EXPECT_EQ(ofRandom(5, 5), 5.0f);
  EXPECT_EQ(script.remaining(), 1u);
  EXPECT_EQ(ofRandom(0, 1024), 512.0f) << "the next draw must be the one that was due";
}

struct RandomCase {
  float low;
  float high;
  int draw;
  float expected;
};

// Each case queues the draw twice because both bound orders consume one. The same result from
// either order shows the smaller bound is always used as the base.
TEST(ofRandom, ScalesTheDrawOverTheSpanInEitherBoundOrder) {
  const RandomCase cases[] = {
      {0, 1024, 0, 0},
      {0, 1024, 16384, 512},
      {0, 1024, 32767, 1024.0f * 32767 / 32768},
      {0, 764, 32767, static_cast<float>(764.0 * 32767 / 32768)},
      {564, 664, 0, 564},
      {-1, 1, 16384, 0},
  };
  for (const RandomCase& c : cases) {
    const ScriptedDraws script({c.draw, c.draw});
    EXPECT_EQ(ofRandom(c.low, c.high), c.expected) << c.low << ".." << c.high << " draw " << c.draw;
    EXPECT_EQ(ofRandom(c.high, c.low), c.expected) << c.high << ".." << c.low << " draw " << c.draw;
  }
}

// The largest draw, 32767, gives 764 * 32767 / 32768, about 763.98, which stays below 764.
TEST(ofRandom, NeverReachesTheUpperBoundOfTheWindow) {
  const ScriptedDraws script({32767, 32767});
  EXPECT_LT(ofRandom(0, 764), 764.0f);
  EXPECT_LT(ofRandom(0, 1024), 1024.0f);
}

// Results must be whole numbers in [0, 32768) with a maximum above 32000. Reseeding with 7 must
// replay the same run, and ofRandom(3, 3) in between must leave that run unchanged.
TEST(ofRandom, RuntimeDrawsAreFifteenBitsAndFollowTheSeed) {
  // Over the span 0..32768 each result is the draw itself.
  ofSeedRandom(7);
  float largest = 0;
  std::vector<float> firstRun;
  for (int i = 0; i < 5000; ++i) {
    const float value = ofRandom(0, 32768);
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 32768.0f);
    ASSERT_EQ(value, static_cast<float>(static_cast<int>(value)));
    largest = std::max(largest, value);
    firstRun.push_back(value);
  }
  EXPECT_GT(largest, 32000.0f) << "draws should cover the whole 15 bits";

  ofSeedRandom(7);
  EXPECT_EQ(ofRandom(3, 3), 3.0f);
  for (const float expected : firstRun) ASSERT_EQ(ofRandom(0, 32768), expected);
}

// 3200 draws fall into 16 columns 64 pixels wide. Each column must receive more than 100 and fewer
// than 400 of them.
TEST(ofRandom, RuntimeDrawsSpreadOverTheWholeWindow) {
  // Whatever width the runtime's rand() has, positions must cover the window evenly: a draw that
  // is always 0 puts every kitty in one spot.
  constexpr int columns = 16;
  constexpr int drawsPerColumn = 200;
  constexpr float columnWidth = 1024.0f / columns;
  std::vector<int> perColumn(columns, 0);
  ofSeedRandom(12345);
  for (int i = 0; i < columns * drawsPerColumn; ++i) {
    const float x = ofRandom(0, 1024);
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1024.0f);
    // Since x is below 1024, x / 64 always gives an index from 0 to 15.
    ++perColumn[static_cast<std::size_t>(x / columnWidth)];
  }
  for (int column = 0; column < columns; ++column) {
    EXPECT_GT(perColumn[column], drawsPerColumn / 2) << "column " << column;
    EXPECT_LT(perColumn[column], drawsPerColumn * 2) << "column " << column;
  }
}

}  // namespace
