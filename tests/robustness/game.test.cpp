// The real game against what a user's machine may throw at it: spoiled data files, no sound
// device, no display, closed or broken standard output, and storms of input. Whatever happens it
// must start, keep drawing, print nothing but its count lines (and the one sound error line when
// the mew cannot be loaded), and end with status 0 when its window is closed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DataFolder.h"
#include "FileContents.h"
#include "GameRun.h"

namespace fs = std::filesystem;

namespace {
constexpr int framesToWatch = 20;

// Starts the game, watches it draw, closes its window and checks how it ended and what it said.
void expectRunsAndClosesCleanly(GameRun& game, int soundErrorLines) {
  ASSERT_TRUE(game.waitForWindow()) << game.standardError();
  EXPECT_EQ(game.waitForFrames(framesToWatch), framesToWatch);
  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_TRUE(isCountOutput(game.standardOutput(), soundErrorLines));
  // The sound libraries' own complaints about a missing device are silenced.
  EXPECT_EQ(game.standardError(), "");
}

struct SpoiledFile {
  std::string name;
  Damage damage;
  std::string otherFormat;  // what a user put under the name in the otherFormat case
};

void PrintTo(const SpoiledFile& file, std::ostream* out) {
  *out << file.name << " " << nameOf(file.damage);
}

std::vector<SpoiledFile> everySpoiledFile() {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"kitty.png", "pictures/kitty.jpg"},
      {"ratty.png", "pictures/kitty.gif"},
      {"mew.mp3", "sounds/quiet-noise.wav"},
  };
  std::vector<SpoiledFile> cases;
  for (const auto& [name, otherFormat] : files) {
    for (Damage damage : {Damage::missing, Damage::empty, Damage::truncated, Damage::randomBytes,
                          Damage::otherFormat, Damage::folder, Damage::namedPipe}) {
      cases.push_back({name, damage, otherFormat});
    }
  }
  return cases;
}

class GameWithSpoiledData : public testing::TestWithParam<SpoiledFile> {};

TEST_P(GameWithSpoiledData, StartsKeepsDrawingAndSaysNoMoreThanTheSoundError) {
  DataFolder data;
  data.spoil(GetParam().name, GetParam().damage, GetParam().otherFormat);
  GameRun game({.workingDirectory = data.root()});
  // Only a sound that cannot be decoded is ever reported; a truncated MP3 still plays its start.
  const bool soundLost = GetParam().name == "mew.mp3" && GetParam().damage != Damage::truncated;
  expectRunsAndClosesCleanly(game, soundLost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EachFileEachDamage, GameWithSpoiledData,
                         testing::ValuesIn(everySpoiledFile()),
                         [](const testing::TestParamInfo<SpoiledFile>& info) {
                           std::string name = info.param.name.substr(0, info.param.name.find('.'));
                           return name + "_" + nameOf(info.param.damage);
                         });

struct GiantPictures {
  const char* name;
  const char* kitty;
  const char* ratty;
};

void PrintTo(const GiantPictures& pictures, std::ostream* out) { *out << pictures.name; }

class GameWithGiantPicture : public testing::TestWithParam<GiantPictures> {};

TEST_P(GameWithGiantPicture, RefusesItQuicklyWithoutDecodingIt) {
  DataFolder data;
  data.replace("kitty.png", robustnessFixture(GetParam().kitty));
  data.replace("ratty.png", robustnessFixture(GetParam().ratty));
  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow(std::chrono::seconds(10)));
  ASSERT_EQ(game.waitForFrames(framesToWatch), framesToWatch);
  game.drag(20);
  ASSERT_EQ(game.waitForFrames(framesToWatch), framesToWatch);
  EXPECT_LT(game.residentKilobytes(), 400 * 1024);
  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_TRUE(isCountOutput(game.standardOutput(), 0));
}

// Headers claiming 65535 x 65535 (GIF) and 100000 x 100000 (PNG) pixels: decoding the GIF once
// took seconds and half a gigabyte, and every kitty loads its own. A valid PNG of 16384 x 16384
// fits the driver's largest texture, but at 1 GiB of pixels and as much of texture a kitty, the
// game once died of it.
INSTANTIATE_TEST_SUITE_P(HeaderOrBudget, GameWithGiantPicture,
                         testing::Values(GiantPictures{"claimedByHeaders", "pictures/giant.gif",
                                                       "pictures/giant-header.png"},
                                         GiantPictures{"overTheBudget",
                                                       "pictures/giant-texture.png",
                                                       "pictures/giant-texture.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameWithoutSoundDevice, RunsSilentWhenNoBackendExists) {
  DataFolder data;
  GameRun game(
      {.workingDirectory = data.root(), .environment = {{"ALSOFT_DRIVERS", "nonexistent"}}});
  expectRunsAndClosesCleanly(game, 1);
}

TEST(GameWithoutSoundDevice, RunsSilentWhenTheDeviceCannotBeOpened) {
  DataFolder data;
  // The wave writer is a real backend, but its output file lies in a folder that does not exist.
  const auto configuration = data.root() / "openal.conf";
  std::ofstream(configuration) << "[general]\ndrivers = wave\n[wave]\nfile = "
                               << (data.root() / "no-such-folder" / "out.wav").string() << "\n";
  GameRun game(
      {.workingDirectory = data.root(),
       .environment = {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", configuration.string()}}});
  expectRunsAndClosesCleanly(game, 1);
}

class GameWithoutDisplay : public testing::TestWithParam<std::optional<std::string>> {};

TEST_P(GameWithoutDisplay, SaysSoInOneLineAndFails) {
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .environment = {{"DISPLAY", GetParam()}}});
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(status) << "the game hung without a display";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << describeStatus(*status);
  const std::string display = GetParam() ? "\"" + *GetParam() + "\"" : "DISPLAY is not set";
  const std::string errors = game.standardError();
  EXPECT_TRUE(errors.starts_with("kittypen: cannot open ")) << errors;
  EXPECT_NE(errors.find(display), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(game.standardOutput(), "");
}

// A display number too long for a socket's path must not overrun it.
INSTANTIATE_TEST_SUITE_P(UnsetOrUnreachable, GameWithoutDisplay,
                         testing::Values(std::nullopt, std::optional<std::string>(":4242"),
                                         std::optional<std::string>(":" + std::string(300, '7'))),
                         [](const auto& info) {
                           if (!info.param) return "unset";
                           return info.param->size() < 100 ? "unreachable"
                                                           : "longerThanASocketPath";
                         });

// An X server that lets no one in without its cookie, which the game is not given.
std::string authorityFile() {
  const auto field = [](const std::string& text) {
    return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xff)} +
           text;
  };
  // Any address, any display, one MIT-MAGIC-COOKIE-1 of sixteen bytes.
  return std::string("\xff\xff") + field("") + field("") + field("MIT-MAGIC-COOKIE-1") +
         field("not the game key");
}

class RefusingServer {
 public:
  explicit RefusingServer(const fs::path& folder) {
    const fs::path displayFile = folder / "display";
    const fs::path pidFile = folder / "server-pid";
    const fs::path authority = folder / "authority";
    writeFile(authority, authorityFile());
    const std::string start = "Xvfb -displayfd 3 -auth " + authority.string() +
                              " -nolisten tcp -noreset 3>" + displayFile.string() +
                              " 2>/dev/null & echo $! >" + pidFile.string();
    if (std::system(start.c_str()) != 0) return;
    for (int i = 0; i < 200 && readFile(displayFile).find('\n') == std::string::npos; ++i) {
      usleep(25000);
    }
    const std::string number = readFile(displayFile);
    server = std::atoi(readFile(pidFile).c_str());
    if (!number.empty()) display = ":" + number.substr(0, number.find('\n'));
  }
  ~RefusingServer() {
    if (server <= 0) return;
    kill(server, SIGTERM);  // a child of the shell that started it, not of this test
  }
  RefusingServer(const RefusingServer&) = delete;
  RefusingServer& operator=(const RefusingServer&) = delete;

  std::string display;

 private:
  pid_t server = -1;
};

TEST(GameWithoutDisplay, RefusedByTheServerSaysSoInOneLine) {
  DataFolder data;
  const RefusingServer server(data.root());
  ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
  GameRun game({.workingDirectory = data.root(),
                .environment = {{"DISPLAY", server.display}, {"XAUTHORITY", "/dev/null"}}});
  const std::optional<int> status = game.waitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(status) << "the game hung";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << describeStatus(*status);
  EXPECT_EQ(game.standardError(), "kittypen: the X server of display \"" + server.display +
                                      "\" refused the connection (not authorised?)\n");
  EXPECT_EQ(game.standardOutput(), "");
}

// Standard output is fully buffered off a terminal: a 4 KB write comes every ~170 frames, so
// watching 400 frames makes sure that at least two writes met the closed or broken stream.
constexpr int framesPastTwoWrites = 400;

class GameWithBrokenOutput : public testing::TestWithParam<GameOutput> {};

TEST_P(GameWithBrokenOutput, KeepsDrawingAndClosesCleanly) {
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .output = GetParam()});
  ASSERT_TRUE(game.waitForWindow());
  EXPECT_EQ(game.waitForFrames(framesPastTwoWrites), framesPastTwoWrites);
  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_EQ(game.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(ClosedOrReaderGone, GameWithBrokenOutput,
                         testing::Values(GameOutput::closed, GameOutput::readerGone),
                         [](const auto& info) { return testing::PrintToString(info.param); });

// Count lines lost to a full disk are a failure the player is told of: once, on standard error,
// and the game, played on to its end, ends with status 1.
TEST(GameWithFullDisk, SaysSoOnceAndEndsWithAFailure) {
  DataFolder data;
  GameRun game({.workingDirectory = data.root(), .output = GameOutput::fullDisk});
  ASSERT_TRUE(game.waitForWindow());
  EXPECT_EQ(game.waitForFrames(framesToWatch), framesToWatch);
  EXPECT_TRUE(game.closesFailingOnAFullDisk());
}

// Storms: each burst goes to the X server at once; the game must work through it, draw again,
// keep its eight kitties, and not grow.
class GameUnderInputStorm : public testing::TestWithParam<bool> {};

TEST_P(GameUnderInputStorm, KeepsDrawingEightKittiesInFlatMemory) {
  const bool dragging = GetParam();
  DataFolder data;
  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow());
  ASSERT_EQ(game.waitForFrames(framesToWatch), framesToWatch);

  const auto storm = [&] {
    if (dragging) {
      game.drag(2000);
    } else {
      game.pressSpace(3000);
    }
    return game.waitForFrames(framesToWatch);
  };
  // The first storm warms the allocator and the driver's caches; later ones must not add to them.
  ASSERT_EQ(storm(), framesToWatch);
  const long settled = game.residentKilobytes();
  for (int round = 0; round < 3; ++round) ASSERT_EQ(storm(), framesToWatch) << "round " << round;
  const long after = game.residentKilobytes();
  RecordProperty("residentKilobytesSettled", std::to_string(settled));
  RecordProperty("residentKilobytesAfter", std::to_string(after));
  EXPECT_LT(after - settled, 8 * 1024) << "resident " << settled << " kB, then " << after << " kB";

  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_TRUE(isCountOutput(game.standardOutput(), 0));
}

INSTANTIATE_TEST_SUITE_P(DragOrHeldSpace, GameUnderInputStorm, testing::Bool(),
                         [](const auto& info) { return info.param ? "drag" : "heldSpace"; });
}  // namespace
