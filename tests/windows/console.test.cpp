// The game from Command Prompt: its console twin kittypen.com starts the windowed kittypen.exe,
// waits for it, passes its own streams and arguments on and ends with the game's status.
#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "CommandOutput.h"
#include "CountOutput.h"
#include "GameProcess.h"
#include "GameWindow.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

fs::path unzippedGame() { return fs::path(environment("KITTYPEN_WINDOWS_UNZIPPED")) / "kittypen"; }

TEST(ConsoleTwin, WaitsForTheGameAndGivesItItsStreams) {
  GameProcess twin({.workingDirectory = unzippedGame(),
                    .environment = {{"KITTYPEN_WINDOWS_GAME", "kittypen.com"}}});
  GameWindow window;
  ASSERT_TRUE(window.waitForFirstFrame(twin, 60s)) << twin.standardError();
  window.waitForFrames(10, 20s);
  EXPECT_TRUE(twin.isRunning()) << "the twin ended while the game played";
  window.pressKey(XK_Escape);
  EXPECT_EQ(describeStatus(twin.waitForExit(30s)), "exit 0");
  EXPECT_TRUE(isCountOutput(twin.standardOutput(), 0));
}

TEST(ConsoleTwin, PassesItsArgumentsOnAndEndsWithTheGamesStatus) {
  // The twin beside a stand-in for the game, which says what it was given.
  const TemporaryFolder folder("console-twin");
  fs::copy_file(unzippedGame() / "kittypen.com", folder.path() / "kittypen.com");
  fs::copy_file(environment("KITTYPEN_WINDOWS_EXIT_STATUS"), folder.path() / "kittypen.exe");
  const CommandResult run =
      runCommand("cd " + shellQuoted(folder.path().string()) + " && " +
                 shellQuoted(environment("KITTYPEN_WINE")) + " kittypen.com 7 \"two words\"");
  EXPECT_EQ(run.status, 7);
  EXPECT_THAT(run.output, ::testing::MatchesRegex("7\r?\ntwo words\r?\n"));
}
}  // namespace
