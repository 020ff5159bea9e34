#include "ofMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Draws come from a script the test writes; an exhausted script is a test failure.
std::deque<int> scriptedDraws;
int drawsTaken = 0;

int scriptedDraw() {
  ++drawsTaken;
  if (scriptedDraws.empty()) {
    ADD_FAILURE() << "more draws than scripted";
    return 0;
  }
  const int draw = scriptedDraws.front();
  scriptedDraws.pop_front();
  return draw;
}

class ofRandomTest : public testing::Test {
 protected:
  void SetUp() override {
    scriptedDraws.clear();
    drawsTaken = 0;
    ofSetRandomDraw(scriptedDraw);
  }
  void TearDown() override { ofSetRandomDraw(nullptr); }
};

TEST_F(ofRandomTest, EqualBoundsReturnTheBoundWithoutDrawing) {
  scriptedDraws = {16384};
  EXPECT_EQ(ofRandom(5, 5), 5.0f);
  EXPECT_EQ(drawsTaken, 0);
  EXPECT_EQ(ofRandom(0, 1024), 512.0f) << "the next draw must be the one that was due";
}

struct RandomCase {
  float low;
  float high;
  int draw;
  float expected;
};

TEST_F(ofRandomTest, ScalesTheDrawOverTheSpanInEitherBoundOrder) {
  const RandomCase cases[] = {
      {0, 1024, 0, 0},
      {0, 1024, 16384, 512},
      {0, 1024, 32767, 1024.0f * 32767 / 32768},
      {0, 764, 32767, static_cast<float>(764.0 * 32767 / 32768)},
      {564, 664, 0, 564},
      {-1, 1, 16384, 0},
  };
  for (const RandomCase& c : cases) {
    scriptedDraws = {c.draw, c.draw};
    EXPECT_EQ(ofRandom(c.low, c.high), c.expected) << c.low << ".." << c.high << " draw " << c.draw;
    EXPECT_EQ(ofRandom(c.high, c.low), c.expected) << c.high << ".." << c.low << " draw " << c.draw;
  }
}

TEST_F(ofRandomTest, NeverReachesTheUpperBoundOfTheWindow) {
  scriptedDraws = {32767, 32767};
  EXPECT_LT(ofRandom(0, 764), 764.0f);
  EXPECT_LT(ofRandom(0, 1024), 1024.0f);
}

TEST(ofRandomRuntimeDraw, IsFifteenBitsAndFollowsTheSeed) {
  ofSetRandomDraw(nullptr);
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

}  // namespace
