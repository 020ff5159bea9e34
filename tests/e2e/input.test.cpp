// The player's hands on the game: dragging kitties into the pen and out of the window, the space
// bar, the pointer the kitties flee.
#include <X11/keysym.h>
#include <gmock/gmock.h>

#include <cstdlib>

#include "Playthrough.h"

namespace {

using ::testing::Ge;
using ::testing::IsEmpty;

class PlayerInput : public Playthrough {
 protected:
  void SetUp() override {
    useData({"kitty.png", "mew.mp3"});
    // Nothing of an opaque rat is black, so every black pixel belongs to a kitty.
    useOpaqueRat({255, 102, 0, 255});
  }

  int blackPixels(const Snapshot& snapshot) const { return snapshot.count(exactly(kittyBlack)); }
};

TEST_F(PlayerInput, AKittyDroppedInThePenIsHerdedFreezesAndTheCountDrops) {
  start();
  placeKittiesInRow();
  letFramesPass(300ms);
  const Snapshot before = window.snapshot();
  EXPECT_EQ(readCountBox(before), 8);
  const std::optional<Box> pen = before.boundsOf(exactly(penBrown));
  ASSERT_TRUE(pen);

  // Below the count box, well inside the pen, out of the pointer's reach of the row.
  const Point drop{pen->left + 100, pen->top + 80};
  window.drag({drop}, drop);
  const Snapshot herded =
      waitForSnapshot([](const Snapshot& snapshot) { return readCountBox(snapshot) == 7; });
  EXPECT_EQ(readCountBox(herded), 7);
  EXPECT_GT(herded.differences(before, countBox), 0);
  const Box dropped{drop.x, drop.y, drop.x + kittySize, drop.y + kittySize};
  EXPECT_GT(herded.count(exactly(kittyBlack), dropped), 0) << "no kitty where it was dropped";
  letFramesPass(300ms);
  EXPECT_EQ(window.snapshot().differences(herded, dropped), 0) << "the herded kitty moved";

  EXPECT_EQ(quitWithEscape(), "exit 0");
  const ConsoleOutput output = console();
  EXPECT_THAT(output.otherLines, IsEmpty());
  // The frames end with the dropped kitty, last in the list, herded, after the row stood free.
  const std::array<int, 8> free{0, 0, 0, 0, 0, 0, 0, 0};
  const std::array<int, 8> lastHerded{0, 0, 0, 0, 0, 0, 0, 1};
  const auto herdedFrom = std::find_if(output.frames.rbegin(), output.frames.rend(),
                                       [&](const auto& frame) { return frame != lastHerded; });
  const auto freeFrom = std::find_if(herdedFrom, output.frames.rend(),
                                     [&](const auto& frame) { return frame != free; });
  EXPECT_GE(herdedFrom - output.frames.rbegin(), 10) << "frames with the dropped kitty herded";
  EXPECT_GE(freeFrom - herdedFrom, 10) << "frames with no kitty herded before the drop";
}

TEST_F(PlayerInput, DraggingOutsideTheWindowParksTheKittiesThereTillSpaceScattersThemBack) {
  // Where the system merges a drag's motions (Windows), how many of them reach the game outside
  // its window depends on the machine's pace: the check could not hold on a busy machine.
  if (std::getenv("KITTYPEN_POINTER_MOTIONS_MERGED")) {
    GTEST_SKIP() << "motions outside the window are merged on this system";
  }
  start();
  // Below the window, each spot beyond the reach of the others' push.
  std::vector<Point> belowTheWindow;
  for (const int y : {800, 910}) {
    for (const int x : {100, 350, 600, 850}) belowTheWindow.push_back({x, y});
  }
  window.drag(belowTheWindow, {512, 300});
  const Snapshot emptied =
      waitForSnapshot([&](const Snapshot& snapshot) { return blackPixels(snapshot) == 0; });
  EXPECT_EQ(blackPixels(emptied), 0) << "a kitty is still in the window";

  window.pressKey(XK_space);
  const Snapshot scattered =
      waitForSnapshot([&](const Snapshot& snapshot) { return blackPixels(snapshot) > 0; });
  EXPECT_GT(blackPixels(scattered), 0) << "no kitty came back";

  EXPECT_EQ(quitWithEscape(), "exit 0");
  const ConsoleOutput output = console();
  EXPECT_THAT(output.otherLines, IsEmpty());
  EXPECT_TRUE(output.countLinesFillWholeFrames);
  EXPECT_THAT(output.frames.size(), Ge(10u));
}

TEST_F(PlayerInput, SpaceScattersTheKittiesFromWhereTheyStood) {
  start();
  placeKittiesInRow();
  const std::vector<Point> rowInk = window.snapshot().find(exactly(kittyBlack));
  const auto stillBlack = [&](const Snapshot& snapshot) {
    return std::count_if(rowInk.begin(), rowInk.end(), [&](const Point& point) {
      return snapshot.at(point.x, point.y) == kittyBlack;
    });
  };

  window.pressKey(XK_space);
  const auto rowGone = [&](const Snapshot& snapshot) {
    return stillBlack(snapshot) < static_cast<long>(rowInk.size()) / 2;
  };
  const Snapshot scattered = waitForSnapshot(rowGone);
  EXPECT_TRUE(rowGone(scattered)) << stillBlack(scattered) << " of " << rowInk.size();
  EXPECT_GT(blackPixels(scattered), 0);
  EXPECT_EQ(quitWithEscape(), "exit 0");
}

TEST_F(PlayerInput, AKittyNextToThePointerFleesItAndTheOthersStay) {
  start();
  const std::vector<Point> spots = placeKittiesInRow();
  const Box rowBand{0, spots[0].y - 10, windowWidth, spots[0].y + kittySize + 10};
  const Box farKitties{spots[4].x, rowBand.top, windowWidth, rowBand.bottom};
  const Snapshot before = window.snapshot();
  const std::optional<Box> inkBefore = before.boundsOf(exactly(kittyBlack), rowBand);
  const std::optional<Box> farBefore = before.boundsOf(exactly(kittyBlack), farKitties);
  ASSERT_TRUE(inkBefore && farBefore);

  // 50 pixels left of the first kitty's corner; the second kitty is 165 pixels away.
  window.movePointer({spots[0].x - 50, spots[0].y});
  const auto fled = [&](const Snapshot& snapshot) {
    const std::optional<Box> ink = snapshot.boundsOf(exactly(kittyBlack), rowBand);
    return ink && ink->left - inkBefore->left >= 20;
  };
  const Snapshot after = waitForSnapshot(fled);
  EXPECT_TRUE(fled(after)) << "the first kitty did not flee to the right";
  const std::optional<Box> farAfter = after.boundsOf(exactly(kittyBlack), farKitties);
  ASSERT_TRUE(farAfter);
  // Their far edge: the fleeing kitty pushes its neighbours along the row, and how far that
  // reaches depends on how many frames the snapshot took, but not as far as the last kitty.
  EXPECT_NEAR(farAfter->right, farBefore->right, 3);
  EXPECT_NEAR(farAfter->top, farBefore->top, 3);
  EXPECT_EQ(quitWithEscape(), "exit 0");
}

}  // namespace
