// A picture the decoder cannot finish within its deadline: it costs the game that deadline once,
// not at each of the loads of the same unchanged file (one a kitty, at start-up and at every drag
// motion), and Escape, a window manager's close or a signal is taken while the game waits on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "DataFolder.h"
#include "GameRun.h"
#include "SlowPicture.h"

using namespace std::chrono_literals;

namespace {
constexpr int scansPastTheDeadline = 40000;

class GameWithSlowPicture : public testing::Test {
 protected:
  DataFolder data;
};

TEST_F(GameWithSlowPicture, WaitsOnItOnceInItsWholeLife) {
  writeSlowPicture(data.data("kitty.png"), scansPastTheDeadline);
  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow(30s));
  // Eight kitties load the picture at start-up: 24 s if each load waited out the deadline.
  EXPECT_EQ(game.waitForFrames(10, 15s), 10) << "start-up waited more than once";
  // Each drag motion makes a new kitty, which loads the picture again.
  game.drag(20);
  EXPECT_EQ(game.waitForFrames(10, 15s), 10) << "a drag waited on the picture again";
  game.closeWindow();
  const std::optional<int> status = game.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describeStatus(*status);
  EXPECT_EQ(game.standardError(), "");
}

enum class Ending { escape, close, terminate };

void PrintTo(Ending ending, std::ostream* out) {
  *out << (ending == Ending::escape ? "escape" : ending == Ending::close ? "close" : "terminate");
}

class GameEndedWhileLoading : public GameWithSlowPicture,
                              public testing::WithParamInterface<Ending> {};

TEST_P(GameEndedWhileLoading, EndsWithoutWaitingForTheLoad) {
  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_EQ(game.waitForFrames(5), 5);
  // A changed file is loaded anew: the drag's first motion waits on the decoder for its deadline.
  writeSlowPicture(data.data("kitty.png"), scansPastTheDeadline);
  game.drag(5);
  // The game draws nothing while it waits on the decoder.
  bool loading = false;
  for (int second = 0; second < 20 && !loading; ++second) loading = game.waitForFrames(1, 1s) == 0;
  ASSERT_TRUE(loading) << "the game never waited on the changed picture";
  switch (GetParam()) {
    case Ending::escape: game.pressEscape(); break;
    case Ending::close: game.closeWindow(); break;
    case Ending::terminate: kill(game.id(), SIGTERM); break;
  }
  // Well within what is left of the deadline of the load under way.
  const std::optional<int> status = game.waitForExit(2s);
  ASSERT_TRUE(status) << "the game went on loading";
  if (GetParam() == Ending::terminate) {
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << describeStatus(*status);
  } else {
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describeStatus(*status);
  }
  EXPECT_TRUE(isCountOutput(game.standardOutput(), 0));
  EXPECT_EQ(game.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(EscapeCloseOrSignal, GameEndedWhileLoading,
                         testing::Values(Ending::escape, Ending::close, Ending::terminate),
                         [](const auto& info) { return testing::PrintToString(info.param); });
}  // namespace
