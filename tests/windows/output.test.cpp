// The Windows game's standard output when its reader stops reading, as on Linux: the game waits
// for it, but Escape and the window's close still end the game at once with whole frames written.
// (A reader gone and a full disk are the robustness program's cases, run against it too.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "DataFolder.h"
#include "GameRun.h"

namespace {
// Eight lines of a digit, a space, CR and LF.
constexpr std::size_t frameBytes = 32;

class WindowsGameWithStalledReader : public testing::TestWithParam<bool> {};

TEST_P(WindowsGameWithStalledReader, EndsAtOnceWithWholeFrames) {
  const bool escape = GetParam();
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .output = GameOutput::stalledReader});
  ASSERT_TRUE(game.waitForWindow(std::chrono::seconds(60))) << game.standardError();
  ASSERT_TRUE(game.fillsItsOutputPipe(frameBytes));
  // The reader lives: the game waits for it rather than drop count lines.
  EXPECT_LT(game.waitForFrames(10, std::chrono::seconds(3)), 10) << "it drew on without writing";
  if (escape) {
    game.pressEscape();
  } else {
    game.closeWindow();
  }
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status) << "the game stayed stuck on its reader";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describeStatus(*status);
  const std::string output = game.standardOutput();
  EXPECT_TRUE(isCountOutput(output, 0));
  EXPECT_GT(output.size() + frameBytes, game.outputPipeCapacity());
}

INSTANTIATE_TEST_SUITE_P(EscapeOrClose, WindowsGameWithStalledReader, testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "escape" : "close");
                         });
}  // namespace
