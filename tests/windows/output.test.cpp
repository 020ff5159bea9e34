// The Windows game's standard output when it cannot take the count lines, as on Linux: a reader
// that stops reading is waited for, but Escape and the window's close still end the game at once
// with whole frames written; a reader that has gone is no failure; any other failed write (a full
// disk) is said once on standard error and the game ends with status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "DataFolder.h"
#include "GameRun.h"

namespace {
// Eight lines of a digit, a space, CR and LF.
constexpr std::size_t frameBytes = 32;

int occurrences(const std::string& text, const std::string& part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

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

struct BrokenOutput {
  GameOutput output;
  int status;
  int failureLines;
};

void PrintTo(const BrokenOutput& broken, std::ostream* out) { PrintTo(broken.output, out); }

class WindowsGameWithBrokenOutput : public testing::TestWithParam<BrokenOutput> {};

TEST_P(WindowsGameWithBrokenOutput, SaysAFailureOnceAndNothingOfAGoneReader) {
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .output = GetParam().output});
  ASSERT_TRUE(game.waitForWindow(std::chrono::seconds(60))) << game.standardError();
  EXPECT_EQ(game.waitForFrames(40), 40);
  game.closeWindow();
  const std::optional<int> status = game.waitForExit();
  ASSERT_TRUE(status) << "the game did not end after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == GetParam().status)
      << describeStatus(*status);
  EXPECT_EQ(occurrences(game.standardError(),
                        "kittypen: cannot write the herd count on standard output: No space left "
                        "on device"),
            GetParam().failureLines)
      << game.standardError();
}

INSTANTIATE_TEST_SUITE_P(FullDiskOrReaderGone, WindowsGameWithBrokenOutput,
                         testing::Values(BrokenOutput{GameOutput::fullDisk, 1, 1},
                                         BrokenOutput{GameOutput::readerGone, 0, 0}),
                         [](const auto& info) {
                           return testing::PrintToString(info.param.output);
                         });
}  // namespace
