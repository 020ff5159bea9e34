// Starting and ending the game: its window, its exit paths and what it prints on the way.
#include <gmock/gmock.h>

#include "CountOutput.h"
#include "Playthrough.h"

namespace {

class Lifecycle : public Playthrough {};

// Checks that the console held only running-count frames: the lines fill whole frames, there is at
// least one frame, and each frame passes isRunningCount. ASSERT returns at the first bad frame.
void expectOnlyWholeFramesOfRunningCounts(const ConsoleOutput& output) {
  EXPECT_TRUE(output.countLinesFillWholeFrames);
  EXPECT_FALSE(output.frames.empty());
  for (const auto& frame : output.frames) {
    ASSERT_TRUE(isRunningCount(frame)) << ::testing::PrintToString(frame);
  }
}

TEST_F(Lifecycle, EscapeEndsTheGameWithStatusZeroAfterPrintingOnlyCountLines) {
  useData({"kitty.png", "ratty.png", "mew.mp3"});
  start();
  const std::optional<Point> size = window.size();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, windowWidth);
  EXPECT_EQ(size->y, windowHeight);
  // Lets frames print before quitting, so the output has counts to check.
  letFramesPass(300ms);

  EXPECT_EQ(quitWithEscape(), "exit 0");
  const ConsoleOutput output = console();
  EXPECT_THAT(output.otherLines, ::testing::IsEmpty());
  expectOnlyWholeFramesOfRunningCounts(output);
}

TEST_F(Lifecycle, ClosingTheWindowEndsTheGameWithStatusZero) {
  useData({"kitty.png", "ratty.png", "mew.mp3"});
  start();
  window.requestClose();
  // The status comes from game directly, because the close was requested through the window and
  // not by quitWithEscape.
  EXPECT_EQ(describeStatus(game->waitForExit(20s)), "exit 0");
  const ConsoleOutput output = console();
  EXPECT_THAT(output.otherLines, ::testing::IsEmpty());
  expectOnlyWholeFramesOfRunningCounts(output);
}

TEST_F(Lifecycle, WithoutDataFilesTheGameRunsOnAndReportsOnlyTheMissingSound) {
  start();
  // A full second with no data files shows the game keeps drawing without any picture or sound.
  letFramesPass(1s);
  EXPECT_TRUE(game->isRunning());
  EXPECT_TRUE(window.size());

  EXPECT_EQ(quitWithEscape(), "exit 0");
  const ConsoleOutput output = console();
  ASSERT_FALSE(output.lines.empty());
  // Only the sound failure is reported: it is printed first and is the only line that is not a
  // count.
  EXPECT_EQ(output.lines.front(), soundErrorLine);
  EXPECT_THAT(output.otherLines, ::testing::ElementsAre(output.lines.front()));
  expectOnlyWholeFramesOfRunningCounts(output);
}

}  // namespace
