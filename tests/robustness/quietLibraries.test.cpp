// The libraries under the game keep their complaints to themselves: with no sound device, ALSA
// and OpenAL Soft would print some nine lines, and a damaged TIFF makes libtiff print at every
// load. The game's own error line still reaches the player.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "DataFolder.h"
#include "FileContents.h"
#include "GameRun.h"
#include "SourceTree.h"

namespace fs = std::filesystem;

namespace {
void expectRunsAndSaysNothingOnStandardError(GameRun& game, int soundErrorLines) {
  ASSERT_TRUE(game.waitForWindow()) << game.standardError();
  ASSERT_EQ(game.waitForFrames(10), 10);
  game.drag(5);
  ASSERT_EQ(game.waitForFrames(5), 5);
  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_TRUE(isCountOutput(game.standardOutput(), soundErrorLines));
  EXPECT_EQ(game.standardError(), "");
}

// Sound cards appear under /dev/snd; in a mount namespace of this test process (which the game
// inherits) an empty folder hides them. Where there are none, nothing needs hiding.
bool hideSoundCards(std::string& why) {
  if (!fs::exists("/dev/snd")) return true;
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("none", "/dev/snd", "tmpfs", 0, nullptr) != 0) {
    why = std::string("cannot hide /dev/snd: ") + std::strerror(errno);
    return false;
  }
  return true;
}

TEST(QuietLibraries, NoSoundDeviceWithTheDefaultDriverList) {
  std::string why;
  if (!hideSoundCards(why)) GTEST_SKIP() << why;
  DataFolder data;
  // OpenAL Soft's own choice of drivers, none of them reachable: no sound server either.
  GameRun game({.workingDirectory = data.root(),
                .environment = {{"ALSOFT_DRIVERS", std::nullopt},
                                {"ALSOFT_CONF", std::nullopt},
                                {"PULSE_SERVER", "unix:" + (data.root() / "no-server").string()}}});
  expectRunsAndSaysNothingOnStandardError(game, 1);
}

TEST(QuietLibraries, DamagedTiffAtEveryLoad) {
  DataFolder data;
  const fs::path tiff = data.root() / "kitty.tiff";
  const std::string make =
      "/usr/bin/convert " + (sourceTree() / "data/kitty.png").string() + " " + tiff.string();
  ASSERT_EQ(std::system(make.c_str()), 0);
  // Cut before its directory: libtiff complains of it on every read.
  writeFile(data.data("kitty.png"), readFile(tiff).substr(0, 1000));
  GameRun game({.workingDirectory = data.root()});
  expectRunsAndSaysNothingOnStandardError(game, 0);
}
}  // namespace
