// Where a new game puts things: the pen, the rat and the kitties at random, differently from one
// run to the next, and the kitties spread out, not stacked in one spot.
#include <X11/keysym.h>
#include <gmock/gmock.h>

#include "Playthrough.h"

namespace {

class Layout : public Playthrough {
 protected:
  struct FirstFrame {
    std::optional<Box> pen;
    std::optional<Box> kitties;
    int kittyPixels = 0;
    std::optional<int> leftToHerd;
  };

  // Plays a game of its own in a window of its own up to its first frame, which it reads, and
  // ends it with Escape.
  FirstFrame playFirstFrame() {
    GameProcess run(GameOptions{.workingDirectory = folder.root()});
    GameWindow runWindow;
    if (!runWindow.waitForFirstFrame(run, 60s)) {
      ADD_FAILURE() << "the game showed no frame";
      return {};
    }
    const Snapshot frame = runWindow.snapshot();
    FirstFrame first{frame.boundsOf(exactly(penBrown)), frame.boundsOf(exactly(kittyBlack)),
                     frame.count(exactly(kittyBlack)), readCountBox(frame)};
    runWindow.pressKey(XK_Escape);
    EXPECT_EQ(describeStatus(run.waitForExit(20s)), "exit 0");
    return first;
  }

  void SetUp() override {
    useOpaqueRat({255, 102, 0, 255});
    useData({"kitty.png", "mew.mp3"});
  }
};

TEST_F(Layout, EachRunPlacesThePenAndTheKittiesAfreshAndNotAllInThePen) {
  const FirstFrame first = playFirstFrame();
  const FirstFrame second = playFirstFrame();
  for (const FirstFrame* run : {&first, &second}) {
    ASSERT_TRUE(run->pen);
    ASSERT_TRUE(run->leftToHerd) << "the box should read \"You have N left to herd!\"";
    EXPECT_GT(*run->leftToHerd, 0) << "every kitty started inside the pen at " << *run->pen;
  }
  EXPECT_TRUE(first.pen != second.pen || first.kitties != second.kitties ||
              first.kittyPixels != second.kittyPixels)
      << "two runs started alike: pen at " << *first.pen;
}

TEST_F(Layout, SpaceScattersTheKittiesOverTheWindow) {
  start();
  window.pressKey(XK_space);
  // Eight kitties at random over the whole window: the smallest box around them is far larger
  // than a kitty in one direction at least (stacked, it is one kitty's square).
  const Snapshot scattered = waitForSnapshot([](const Snapshot& frame) {
    const std::optional<Box> kitties = frame.boundsOf(exactly(kittyBlack));
    return kitties && (kitties->width() > 3 * kittySize || kitties->height() > 3 * kittySize);
  });
  const std::optional<Box> kitties = scattered.boundsOf(exactly(kittyBlack));
  ASSERT_TRUE(kitties);
  EXPECT_TRUE(kitties->width() > 3 * kittySize || kitties->height() > 3 * kittySize) << *kitties;
  EXPECT_EQ(quitWithEscape(), "exit 0");
}

}  // namespace
