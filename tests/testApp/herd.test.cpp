// The pen's herd test and the herd count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"

namespace {

// The pen's right edge is x + width and its bottom edge y + height, so the first pen below ends at
// 100 + 300 = 400 and 200 + 250 = 450.
struct Pen {
  float x, y, width, height;
};

// The kitty's middle is its corner plus half its drawn size, so with size 0 the middle is the
// corner and those rows test the corner alone.
struct HerdCase {
  const char* name;
  Pen pen;
  float cornerX, cornerY;
  float drawnWidth, drawnHeight;
  bool herdedBefore;
  bool herdedAfter;
};

using GameHerd = GameTest;

// The cases show two rules: a free kitty becomes herded only when its corner and its middle are
// both strictly inside, and a herded kitty stays herded while its corner alone is strictly inside,
// even with its middle beyond an edge. A point on an edge counts as outside: a corner at 368 with
// width 64 puts the middle at exactly 400.
TEST_F(GameHerd, AKittyIsHerdedWhenCornerAndMiddleAreStrictlyInsideThePen) {
  const Pen pen{100, 200, 300, 250};  // right edge 400, bottom edge 450
  // A middle point at 511.99997 + 32 lies just inside its right edge, 544, but a float sum would
  // round it onto the edge.
  const Pen roundingPen{244, 200, 300, 250};
  const HerdCase cases[] = {
      {"corner on the left edge", pen, 100, 300, 0, 0, true, false},
      {"corner on the top edge", pen, 200, 200, 0, 0, true, false},
      {"corner on the right edge", pen, 400, 300, 0, 0, true, false},
      {"corner on the bottom edge", pen, 200, 450, 0, 0, true, false},
      {"corner and middle inside", pen, 200, 300, 64, 48, false, true},
      {"middle beyond the right edge, herded", pen, 390, 300, 64, 48, true, true},
      {"middle beyond the right edge, free", pen, 390, 300, 64, 48, false, false},
      {"middle beyond the bottom edge, herded", pen, 200, 440, 64, 48, true, true},
      {"middle beyond the bottom edge, free", pen, 200, 440, 64, 48, false, false},
      {"middle exactly on the right edge", pen, 368, 300, 64, 48, false, false},
      {"size 0, corner just inside", pen, 100.5f, 449.5f, 0, 0, false, true},
      {"size 0, corner just outside", pen, 99.5f, 300, 0, 0, true, false},
      {"corner left the pen", pen, 401, 300, 64, 48, true, false},
      {"middle 0.00003 short of the right edge", roundingPen, 511.999969482421875f, 300, 64, 48,
       false, true},
  };
  // Each case replaces the whole list with one kitty, so no flag carries over from the case
  // before.
  for (const HerdCase& c : cases) {
    SCOPED_TRACE(c.name);
    particle kitty;
    kitty.place(c.cornerX, c.cornerY, 0, 0);
    kitty.drawnWidth = c.drawnWidth;
    kitty.drawnHeight = c.drawnHeight;
    kitty.herded = c.herdedBefore;
    game.kitties = {kitty};

    // The pen comes in as arguments, so this test never reads the game's own pen fields.
    game.drawPenAndCheckHerd(c.pen.x, c.pen.y, c.pen.width, c.pen.height);

    EXPECT_EQ(game.kitties[0].herded, c.herdedAfter);
  }
}

struct CountCase {
  std::vector<int> herdedKitties;
  std::string lines;
  int herdedCount;
};

// One line per kitty, holding the count so far and a trailing space, such as "0 \n0 \n1 \n" for
// kitty 2 herded. The count is preset to 5 and must still come out as 0, 2 or 8, so counting
// starts again from zero rather than adding to the old value.
TEST_F(GameHerd, CountingPrintsTheRunningCountAfterEachKitty) {
  const CountCase cases[] = {
      {{}, "0 \n0 \n0 \n0 \n0 \n0 \n0 \n0 \n", 0},
      {{2, 5}, "0 \n0 \n1 \n1 \n1 \n2 \n2 \n2 \n", 2},
      {{0, 1, 2, 3, 4, 5, 6, 7}, "1 \n2 \n3 \n4 \n5 \n6 \n7 \n8 \n", 8},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.lines);
    // Fresh default kitties clear the previous case's herd flags before the chosen ones are set.
    game.kitties.assign(8, particle());
    for (const int i : c.herdedKitties) game.kitties[i].herded = true;
    game.herdedCount = 5;

    OutputCapture output;
    game.countHerded();

    EXPECT_EQ(output.finish(), c.lines);
    EXPECT_EQ(game.herdedCount, c.herdedCount);
  }
}

// 1 and 0 use the same words as 8, with no singular form.
TEST(HerdCountText, SaysHowManyAreLeftInTheSameWords) {
  EXPECT_EQ(herdCountText(8), "You have 8 left to herd!");
  EXPECT_EQ(herdCountText(1), "You have 1 left to herd!");
  EXPECT_EQ(herdCountText(0), "You have 0 left to herd!");
}

}  // namespace
