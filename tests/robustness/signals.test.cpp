// The game ended by TERM, INT or HUP, as a shell, a terminal or a session manager would end it:
// it goes out the way Escape does, so standard output in a file keeps every whole frame of count
// lines and its sound device is closed, and then it dies of that signal, so the shell sees 128 +
// its number.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "DataFolder.h"
#include "FileContents.h"
#include "GameRun.h"
#include "WaveRecording.h"

namespace {
class GameEndedBySignal : public testing::TestWithParam<int> {};

TEST_P(GameEndedBySignal, KeepsWholeFramesOfOutputAndDiesOfTheSignal) {
  DataFolder data;
  // OpenAL Soft's wave writer completes its file's header only when the device is closed.
  const auto recording = data.root() / "sound.wav";
  const auto configuration = data.root() / "openal.conf";
  writeFile(configuration, WaveRecording::configurationFor(recording));
  GameRun game(
      {.workingDirectory = data.root(),
       .environment = {{"ALSOFT_DRIVERS", std::nullopt}, {"ALSOFT_CONF", configuration.string()}}});
  ASSERT_TRUE(game.waitForWindow());
  // Well under one 4 KB buffer of count lines: without the flush, all of it would be lost.
  ASSERT_EQ(game.waitForFrames(10), 10);
  kill(game.id(), GetParam());
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "the game did not end promptly";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam()) << describeStatus(*status);
  const std::string output = game.standardOutput();
  EXPECT_TRUE(isCountOutput(output, 0));
  // Three bytes a line, eight lines a frame; the first window updates may come before any frame.
  EXPECT_GE(output.size(), 8u * 8 * 3) << "fewer count lines than the frames seen";
  EXPECT_EQ(game.standardError(), "");
  const WaveRecording sound(recording);
  EXPECT_GT(sound.frames(), sound.rate() / 10) << "the sound device was not closed";
}

// A second signal before the frame loop has taken the first ends the game at once, with no way
// out; what reached the file is still whole frames of whole lines.
TEST(GameEndedByTwoSignals, LeavesWholeFramesOfWholeLines) {
  DataFolder data;
  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow());
  // Past one 4 KB buffer of count lines, which holds no whole number of frames.
  ASSERT_EQ(game.waitForFrames(200), 200);
  kill(game.id(), SIGTERM);
  kill(game.id(), SIGTERM);
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(5));
  ASSERT_TRUE(status) << "the game did not end promptly";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << describeStatus(*status);
  const std::string output = game.standardOutput();
  EXPECT_TRUE(isCountOutput(output, 0));
  // Eight lines of a digit, a space and a newline.
  constexpr std::size_t frameBytes = 24;
  EXPECT_EQ(output.size() % frameBytes, 0u) << "a frame cut short";
}

INSTANTIATE_TEST_SUITE_P(
    TermIntHup, GameEndedBySignal, testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& info) {
      return std::string(info.param == SIGTERM ? "TERM" : info.param == SIGINT ? "INT" : "HUP");
    });
}  // namespace
