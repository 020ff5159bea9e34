// The flock step: forces from the cursor, the rat and the other kitties, damping, motion, the mew.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameTest.h"
#include "SourceTree.h"
#include "VectorMatchers.h"
#include "ofSoundSystem.h"

namespace {

particle kittyAt(float x, float y) {
  particle kitty;
  kitty.place(x, y, 0, 0);
  return kitty;
}

// Three kitties, the cursor (0, 0) and the rat (630, 840) all on one line, so every force runs
// along it and each kitty is known by its distance t from the cursor: it stands at (0.6 t, 0.8 t).
struct LineCase {
  const char* name;
  bool repelMode;
  // Per kitty after the first and the second step: distance t and velocity along the line.
  double distance[2][3];
  double speed[2][3];
};

using GameFlock = GameTest;

TEST_F(GameFlock, StepsThreeKittiesOnALineAsWorkedOutByHand) {
  // First step from t = 50, 80, 110 at rest, as multiples of the line's direction:
  //   cursor (r 100, s 0.5):  0.25, 0.1, 0
  //   rat (r 2000, s 0.005):  0.0025, 0.002575, 0.00265
  //   apart (r 100, s 0.3):   pairs 30 apart push 0.21, pairs 60 apart 0.12
  //   together (r 50, s 0.003): pairs 30 apart pull 0.0012, pairs 60 apart nothing
  // The second step adds damping 0.08 of the first step's velocity.
  const LineCase cases[] = {
      {"pushing apart",
       true,
       {{49.9225, 80.102575, 110.33265}, {49.775857981, 80.299156381, 110.969418157}},
       {{-0.0775, 0.102575, 0.33265}, {-0.146642019, 0.196581381, 0.636768157}}},
      {"pulling together",
       false,
       {{50.2537, 80.102575, 110.00145}, {50.739545202, 80.299003381, 110.004227936}},
       {{0.2537, 0.102575, 0.00145}, {0.485845202, 0.196428381, 0.002777936}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    testApp flock;
    flock.kitties = {kittyAt(30, 40), kittyAt(48, 64), kittyAt(66, 88)};
    flock.ratX = 630;
    flock.ratY = 840;
    flock.repelMode = c.repelMode;
    for (int step = 0; step < 2; ++step) {
      flock.onUpdate();
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("step " + std::to_string(step + 1) + ", kitty " + std::to_string(i));
        const double t = c.distance[step][i];
        const double v = c.speed[step][i];
        EXPECT_THAT(flock.kitties[i].position, VectorNear(0.6 * t, 0.8 * t, 1e-4));
        EXPECT_THAT(flock.kitties[i].velocity, VectorNear(0.6 * v, 0.8 * v, 1e-6));
      }
    }
  }
}

struct OrderCase {
  const char* name;
  int middle;  // the kitty at (1000, 500); one neighbour 50 px to its left, one 1 px to its right
  float x[3];
};

TEST_F(GameFlock, AddsTheNeighboursPushesInListOrderAfterTheCursorAndTheRat) {
  // The middle kitty gets a pull from the rat smaller than a float step of its neighbours'
  // pushes, then +0.15 from the left one, then -0.297 from the right one, which comes later in
  // the list. Only in this order does the rat's share survive the rounding.
  const OrderCase cases[] = {
      {"kitty 1 between kitties 0 and 2", 1, {950, 1000, 1001}},
      {"kitty 2 between kitties 0 and 1", 2, {950, 1001, 1000}},
  };
  const float ratX = 2999.9956f;

  particle alone = kittyAt(1000, 500);
  alone.attractToPoint(ratX, 500, 2000, 0.005f);
  const float ratPull = alone.force.x;
  particle fromLeft = kittyAt(1000, 500);
  particle left = kittyAt(950, 500);
  fromLeft.repelPair(left, 100, 0.3f);
  const float leftPush = fromLeft.force.x;
  particle fromRight = kittyAt(1000, 500);
  particle right = kittyAt(1001, 500);
  right.repelPair(fromRight, 100, 0.3f);
  const float rightPush = fromRight.force.x;

  float inListOrder = ratPull;
  inListOrder += leftPush;
  inListOrder += rightPush;
  float rightFirst = ratPull;
  rightFirst += rightPush;
  rightFirst += leftPush;
  ASSERT_NE(inListOrder, rightFirst);

  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    testApp flock;
    for (const float x : c.x) flock.kitties.push_back(kittyAt(x, 500));
    flock.ratX = ratX;
    flock.ratY = 500;

    flock.onUpdate();

    EXPECT_EQ(flock.kitties[c.middle].force.x, inListOrder);
    EXPECT_EQ(flock.kitties[c.middle].force.y, 0);
  }
}

TEST_F(GameFlock, AHerdedKittyStaysButStillPushesItsNeighbour) {
  game.kitties = {kittyAt(300, 300), kittyAt(330, 340)};
  game.kitties[0].velocity.set(2, -1);
  game.kitties[0].herded = true;
  game.ratX = game.ratY = 5000;  // out of reach

  game.onUpdate();

  EXPECT_THAT(game.kitties[0].position, VectorEq(300.0f, 300.0f));
  EXPECT_THAT(game.kitties[0].velocity, VectorEq(2.0f, -1.0f));
  EXPECT_THAT(game.kitties[0].force, VectorNear(-0.25f, -0.04f, 1e-6f));  // push and damping
  EXPECT_THAT(game.kitties[1].velocity, VectorNear(0.09f, 0.12f, 1e-6f));
  EXPECT_THAT(game.kitties[1].position, VectorNear(330.09f, 340.12f, 1e-4f));
}

TEST_F(GameFlock, BeforeAnyMouseEventTheCursorIsTheTopLeftCorner) {
  game.kitties = {kittyAt(30, 40)};
  game.ratX = game.ratY = 5000;

  game.onUpdate();

  EXPECT_THAT(game.kitties[0].velocity, VectorNear(0.15f, 0.2f, 1e-6f));
  EXPECT_THAT(game.kitties[0].position, VectorNear(30.15f, 40.2f, 1e-5f));
}

// Eight kitties far apart, with the mew from the repository's data.
class GameMew : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int i = 0; i < 8; ++i) game.kitties.push_back(kittyAt(500.0f * i, 3000));
    game.ratX = game.ratY = -5000;
  }

  void loadMew() {
    game.mewSound.loadSound(repositoryData("mew.mp3").string());
    ASSERT_TRUE(game.mewSound.isLoaded());
  }
};

TEST_F(GameMew, NoHerdedKittyPlaysNothing) {
  loadMew();
  game.onUpdate();
  EXPECT_EQ(ofSoundPlayingCount(), 0);
  EXPECT_FALSE(game.mewSound.getIsPlaying());
}

TEST_F(GameMew, EachHerdedKittyRestartsTheOneMew) {
  loadMew();
  for (const int i : {1, 4, 6}) game.kitties[i].herded = true;
  game.onUpdate();
  EXPECT_EQ(ofSoundPlayingCount(), 1);
  EXPECT_TRUE(game.mewSound.getIsPlaying());
}

TEST_F(GameMew, AnUnloadedMewIsSilent) {
  game.kitties.clear();
  setUpGame(game);
  ASSERT_TRUE(ofSoundSystemIsRunning());
  ASSERT_FALSE(game.mewSound.isLoaded());
  for (const int i : {1, 4, 6}) game.kitties[i].herded = true;
  const KittyState herdedBefore = stateOf(game.kitties[4]);

  OutputCapture output;
  game.onUpdate();

  EXPECT_EQ(output.finish(), "");
  EXPECT_EQ(ofSoundPlayingCount(), 0);
  EXPECT_EQ(game.kitties[4].position.x, herdedBefore.x);
  EXPECT_EQ(game.kitties[4].position.y, herdedBefore.y);
}

}  // namespace
