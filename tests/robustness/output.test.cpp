// Standard output that cannot take the count lines: a reader that stops reading (a pager left
// alone, a stopped logger) and a disk that fills up. The game waits for a reader that lives, but
// Escape, the window's close and TERM still end it at once; a full disk is said once and costs
// whole frames only. Whoever reads the output finds whole lines of whole frames, always.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "DataFolder.h"
#include "GameRun.h"
#include "SmallDisk.h"

namespace {
// Eight lines of a digit, a space and a newline.
constexpr std::size_t frameBytes = 24;

enum class Ending { escape, close, term };

void PrintTo(Ending ending, std::ostream* out) {
  *out << (ending == Ending::escape ? "escape" : ending == Ending::close ? "close" : "term");
}

class GameWithStalledReader : public testing::TestWithParam<Ending> {};

TEST_P(GameWithStalledReader, EndsAtOnceWithWholeFrames) {
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .output = GameOutput::stalledReader});
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_TRUE(game.fillsItsOutputPipe(frameBytes));
  // The reader lives: the game waits for it rather than drop count lines.
  EXPECT_LT(game.waitForFrames(10, std::chrono::seconds(3)), 10) << "it drew on without writing";

  switch (GetParam()) {
    case Ending::escape: game.pressEscape(); break;
    case Ending::close: game.closeWindow(); break;
    case Ending::term: kill(game.id(), SIGTERM); break;
  }
  // Far more than it takes; a game stuck on its reader never ends.
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(15));
  ASSERT_TRUE(status) << "the game stayed stuck on its reader";
  if (GetParam() == Ending::term) {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << describeStatus(*status);
  } else {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describeStatus(*status);
  }
  const std::string output = game.standardOutput();
  EXPECT_TRUE(isCountOutput(output, 0));
  EXPECT_GT(output.size() + frameBytes, game.outputPipeCapacity());
  EXPECT_EQ(game.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(EscapeCloseOrTerm, GameWithStalledReader,
                         testing::Values(Ending::escape, Ending::close, Ending::term),
                         [](const auto& info) { return testing::PrintToString(info.param); });

// Standard output in a file on a disk that fills up, then (or not) gets room back before the game
// ends. A page of room left makes a frame's lines straddle the disk's last free byte.
class GameOnFillingDisk : public testing::TestWithParam<bool> {};

TEST_P(GameOnFillingDisk, WritesWholeFramesOnlyAndSaysSoOnce) {
  const bool roomReturns = GetParam();
  SmallDisk disk(8);
  if (disk.unavailable()) GTEST_SKIP() << "no disk to fill: " << *disk.unavailable();
  disk.fillLeaving(1);
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .outputFile = disk.root() / "counts.txt"});
  ASSERT_TRUE(game.waitForWindow());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (game.standardError().empty()) {
    ASSERT_TRUE(game.running()) << describeStatus(game.waitForExit());
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the disk never filled";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::size_t whenFull = game.standardOutput().size();
  if (roomReturns) {
    disk.free();
    EXPECT_EQ(game.waitForFrames(30), 30);
  }
  EXPECT_TRUE(game.closesFailingOnAFullDisk());
  const std::string output = game.standardOutput();
  EXPECT_TRUE(isCountOutput(output, 0));
  if (roomReturns) {
    EXPECT_GT(output.size(), whenFull) << "nothing written once room returned";
  }
}

INSTANTIATE_TEST_SUITE_P(RoomReturnsOrNot, GameOnFillingDisk, testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "roomReturns" : "staysFull");
                         });
}  // namespace
