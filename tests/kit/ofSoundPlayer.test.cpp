/*
 * Tests ofSoundPlayer against the running sound system. Loading starts the system without
 * printing, a failed load logs the resolved name and unloads the player, and an unloaded player
 * plays nothing. Each play restarts the sound, and playback still runs to its end after the device
 * has rested while silent. SetUp and TearDown both shut the system down, so no test sees another's
 * players or device state.
 */
#include "ofSoundPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "OutputCapture.h"
#include "SourceTree.h"
#include "ofSoundSystem.h"

namespace {

// Every test starts and ends without a sound system; OpenAL Soft's null device stands in for
// the sound card (ALSOFT_DRIVERS=null).
class ofSoundPlayerTest : public testing::Test {
 protected:
  void SetUp() override { ofSoundShutdown(); }
  void TearDown() override { ofSoundShutdown(); }

  const std::string mewPath = sourcePath("data/mew.mp3");
};

TEST_F(ofSoundPlayerTest, LoadingTheMewStartsTheSoundSystemQuietly) {
  ASSERT_FALSE(ofSoundSystemIsRunning());
  ofSoundPlayer mew;
  // Only standard output is captured, because the player's error line goes there, as the next test
  // shows.
  OutputCapture standardOutput(STDOUT_FILENO);
  mew.loadSound(mewPath);
  EXPECT_EQ(standardOutput.finish(), "");
  EXPECT_TRUE(mew.isLoaded());
  EXPECT_FALSE(mew.isStreaming());
  EXPECT_TRUE(ofSoundSystemIsRunning());
}

TEST_F(ofSoundPlayerTest, AFailedLoadLogsTheResolvedNameAndLeavesThePlayerUnloaded) {
  const struct {
    std::string file;
    std::string resolved;
  } cases[] = {
      {"no-such-mew.mp3", "data/no-such-mew.mp3"},
      {imageFixture("noise.png"), imageFixture("noise.png")},
  };
  for (const auto& c : cases) {
    ofSoundPlayer player;
    // The player is loaded successfully first, so the failed load below must also unload what it
    // held.
    player.loadSound(mewPath);
    ASSERT_TRUE(player.isLoaded());
    OutputCapture standardOutput(STDOUT_FILENO);
    player.loadSound(c.file);
    // A bare name is resolved under data/, while the fixture's full path is logged unchanged.
    EXPECT_EQ(standardOutput.finish(),
              "OF_ERROR: ofSoundPlayer: Could not load sound file " + c.resolved + "\n");
    EXPECT_FALSE(player.isLoaded()) << c.file;
    // Playing after a failed load must start nothing.
    player.play();
    EXPECT_FALSE(player.getIsPlaying()) << c.file;
  }
}

TEST_F(ofSoundPlayerTest, AnUnloadedPlayerPlaysNothingAndSaysNothing) {
  ofSoundPlayer loaded;
  loaded.loadSound(mewPath);
  ASSERT_TRUE(ofSoundSystemIsRunning());
  ofSoundPlayer unloaded;
  OutputCapture standardOutput(STDOUT_FILENO);
  unloaded.play();
  EXPECT_EQ(standardOutput.finish(), "");
  EXPECT_FALSE(unloaded.getIsPlaying());
  // The count spans the whole sound system, so it also shows that the loaded player started
  // nothing.
  EXPECT_EQ(ofSoundPlayingCount(), 0);
}

TEST_F(ofSoundPlayerTest, EachPlayCutsThePreviousOffAndStartsFromTheBeginning) {
  ofSoundPlayer mew;
  mew.loadSound(mewPath);
  ASSERT_TRUE(mew.isLoaded());
  const long half = mew.getLengthSamples() / 2;

  // Looping, so that it is surely still running when the next play comes.
  mew.setLoop(true);
  mew.play();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  long reached = 0;
  // The loop polls every 5 ms until the position passes halfway or ten seconds go by.
  while (reached <= half && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    reached = mew.getPositionSamples();
  }
  ASSERT_GT(reached, half) << "the first playback never got going";

  // Held paused, so the new playback stays near its start while it is looked at.
  mew.setLoop(false);
  mew.setPaused(true);
  // Three plays while paused must leave a single playback. A position below half shows that the
  // last play restarted from the beginning.
  for (int i = 0; i < 3; ++i) mew.play();
  EXPECT_EQ(ofSoundPlayingCount(), 1);
  EXPECT_TRUE(mew.getIsPlaying()) << "the one still running must be the newest";
  EXPECT_LT(mew.getPositionSamples(), half);
}

TEST_F(ofSoundPlayerTest, APlayAfterTheDeviceRestedWhileSilentPlaysThroughToItsEnd) {
  ofSoundPlayer mew;
  mew.loadSound(mewPath);
  ASSERT_TRUE(mew.isLoaded());
  ofSoundPauseWhileSilent();  // nothing plays yet: the device rests

  // A second round checks that the device wakes again after resting between plays.
  for (int round = 0; round < 2; ++round) {
    mew.play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    long reached = 0;
    while (mew.getIsPlaying() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ofSoundPauseWhileSilent();  // as every update does: it must not stop a sound playing
      reached = std::max(reached, mew.getPositionSamples());
    }
    EXPECT_FALSE(mew.getIsPlaying()) << "round " << round << ": the mew never ended";
    // Passing halfway shows the sound played through rather than being stopped near its start by
    // the pause calls.
    EXPECT_GT(reached, mew.getLengthSamples() / 2) << "round " << round;
    ofSoundPauseWhileSilent();
  }
}

}  // namespace
