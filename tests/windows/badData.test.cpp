// The Windows game against spoiled data files, as on Linux: a picture that cannot be decoded is
// an empty picture, a sound that cannot be decoded is the one error line and silence, and the
// game starts, keeps drawing and closes with status 0 whatever it was given.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "DataFolder.h"
#include "GameRun.h"

namespace {
struct SpoiledFile {
  std::string name;
  Damage damage;
  std::string otherFormat;  // what a user put under the name in the otherFormat case
};

void PrintTo(const SpoiledFile& file, std::ostream* out) {
  *out << file.name << " " << nameOf(file.damage);
}

class WindowsGameWithSpoiledData : public testing::TestWithParam<SpoiledFile> {};

TEST_P(WindowsGameWithSpoiledData, StartsKeepsDrawingAndSaysNoMoreThanTheSoundError) {
  DataFolder data;
  data.spoil(GetParam().name, GetParam().damage, GetParam().otherFormat);
  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow(std::chrono::seconds(60))) << game.standardError();
  EXPECT_EQ(game.waitForFrames(20), 20);
  game.closeWindow();
  const std::optional<int> status = game.waitForExit();
  ASSERT_TRUE(status) << "the game did not end after its window was closed";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describeStatus(*status);
  // A truncated MP3 still plays its start.
  const bool soundLost = GetParam().name == "mew.mp3" && GetParam().damage != Damage::truncated;
  EXPECT_TRUE(isCountOutput(game.standardOutput(), soundLost ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(EachDamage, WindowsGameWithSpoiledData,
                         testing::Values(SpoiledFile{"kitty.png", Damage::missing, ""},
                                         SpoiledFile{"kitty.png", Damage::randomBytes, ""},
                                         SpoiledFile{"ratty.png", Damage::truncated, ""},
                                         SpoiledFile{"ratty.png", Damage::folder, ""},
                                         SpoiledFile{"mew.mp3", Damage::missing, ""},
                                         SpoiledFile{"mew.mp3", Damage::randomBytes, ""},
                                         SpoiledFile{"mew.mp3", Damage::truncated, ""},
                                         SpoiledFile{"mew.mp3", Damage::otherFormat,
                                                     "sounds/quiet-noise.wav"}),
                         [](const testing::TestParamInfo<SpoiledFile>& info) {
                           std::string name = info.param.name.substr(0, info.param.name.find('.'));
                           return name + "_" + nameOf(info.param.damage);
                         });
}  // namespace
