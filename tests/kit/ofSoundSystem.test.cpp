// The shared sound system on OpenAL Soft's silent null device (ALSOFT_DRIVERS=null): what makes a
// buffer, how the fixed set of playbacks is handed out and taken back, and what a stale handle
// still answers. Playbacks are started paused, so they hold still while they are looked at.
#include "ofSoundSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {
// A tenth of a second of quiet noise at 44.1 kHz, `channels` interleaved.
std::vector<short> someSound(int channels) {
  std::vector<short> samples(static_cast<std::size_t>(4410 * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>(i % 64);
  return samples;
}

constexpr ofPlaybackSettings paused{.paused = true};

// Every test starts and ends without a sound system.
class ofSoundSystemTest : public testing::Test {
 protected:
  void SetUp() override { ofSoundShutdown(); }
  void TearDown() override { ofSoundShutdown(); }

  static unsigned int monoBuffer() {
    const std::vector<short> samples = someSound(1);
    return ofSoundCreateBuffer(samples.data(), 4410, 1, 44100);
  }
};

TEST_F(ofSoundSystemTest, StartsOnceAndShutsDownOnce) {
  EXPECT_FALSE(ofSoundSystemIsRunning());
  EXPECT_TRUE(ofSoundSystemStart());
  EXPECT_TRUE(ofSoundSystemStart());
  EXPECT_TRUE(ofSoundSystemIsRunning());
  ofSoundShutdown();
  EXPECT_FALSE(ofSoundSystemIsRunning());
  ofSoundShutdown();
  EXPECT_TRUE(ofSoundSystemStart()) << "a second start after a shutdown";
}

// OpenAL Soft reads its driver list once per process, and the rest of the suite needs a device:
// the check runs in a process of its own, started afresh.
TEST(ofSoundSystemWithoutDevice, FailsToStartAndRefusesEverything) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "nonexistent", 1);
        const std::vector<short> samples = someSound(1);
        const bool refused = !ofSoundSystemStart() && !ofSoundSystemIsRunning() &&
                             ofSoundCreateBuffer(samples.data(), 4410, 1, 44100) == 0 &&
                             ofSoundStartPlayback(1, paused).slot == -1 &&
                             ofSoundPlayingCount() == 0;
        std::exit(refused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

struct BufferCase {
  const char* name;
  long frameCount;
  int channels;
  bool made;
};

TEST_F(ofSoundSystemTest, MakesBuffersOfMonoOrStereoFramesOnly) {
  const BufferCase cases[] = {
      {"mono", 4410, 1, true},
      {"stereo", 4410, 2, true},
      {"one frame", 1, 1, true},
      {"no frames", 0, 1, false},
      {"negative", -5, 1, false},
      {"no channels", 4410, 0, false},
      {"three channels", 1470, 3, false},
  };
  const std::vector<short> samples = someSound(2);
  EXPECT_EQ(ofSoundCreateBuffer(samples.data(), 4410, 1, 44100), 0u) << "before the start";
  ASSERT_TRUE(ofSoundSystemStart());
  for (const BufferCase& buffer : cases) {
    const unsigned int made =
        ofSoundCreateBuffer(samples.data(), buffer.frameCount, buffer.channels, 44100);
    EXPECT_EQ(made != 0, buffer.made) << buffer.name;
    ofSoundDeleteBuffer(made);
  }
}

TEST_F(ofSoundSystemTest, WhenEverySlotIsBusyTheOldestPlaybackGivesWay) {
  ASSERT_TRUE(ofSoundSystemStart());
  const unsigned int buffer = monoBuffer();
  ASSERT_NE(buffer, 0u);
  std::vector<ofSoundPlayback> playbacks;
  playbacks.reserve(ofSoundPlaybackCount);
  for (int i = 0; i < ofSoundPlaybackCount; ++i) {
    playbacks.push_back(ofSoundStartPlayback(buffer, paused));
  }
  EXPECT_EQ(ofSoundPlayingCount(), ofSoundPlaybackCount);

  const ofSoundPlayback newest = ofSoundStartPlayback(buffer, paused);
  EXPECT_EQ(newest.slot, playbacks.front().slot);
  EXPECT_FALSE(ofSoundPlaybackIsPlaying(playbacks.front())) << "the oldest handle is stale";
  EXPECT_TRUE(ofSoundPlaybackIsPlaying(newest));
  EXPECT_TRUE(ofSoundPlaybackIsPlaying(playbacks[1]));
  EXPECT_EQ(ofSoundPlayingCount(), ofSoundPlaybackCount);

  // Stopping through the stale handle must leave the slot's new playback alone.
  ofSoundStopPlayback(playbacks.front());
  EXPECT_TRUE(ofSoundPlaybackIsPlaying(newest));
  ofSoundStopPlayback(newest);
  EXPECT_FALSE(ofSoundPlaybackIsPlaying(newest));
  EXPECT_EQ(ofSoundPlayingCount(), ofSoundPlaybackCount - 1);

  // A stopped slot is taken before any playing one.
  const ofSoundPlayback reused = ofSoundStartPlayback(buffer, paused);
  EXPECT_EQ(reused.slot, newest.slot);
  EXPECT_TRUE(ofSoundPlaybackIsPlaying(playbacks[1]));
}

struct HandleCase {
  const char* name;
  ofSoundPlayback playback;
};

TEST_F(ofSoundSystemTest, HandlesOfNoPlaybackAnswerNotPlayingAndStopNothing) {
  ASSERT_TRUE(ofSoundSystemStart());
  const unsigned int buffer = monoBuffer();
  const ofSoundPlayback live = ofSoundStartPlayback(buffer, paused);
  ASSERT_TRUE(ofSoundPlaybackIsPlaying(live));
  const HandleCase cases[] = {
      {"never started", ofSoundPlayback{}},
      {"slot below the range", {-2, live.generation}},
      {"slot past the range", {ofSoundPlaybackCount, live.generation}},
      {"an older generation", {live.slot, live.generation - 1}},
      {"a later generation", {live.slot, live.generation + 1}},
      {"no buffer", ofSoundStartPlayback(0, paused)},
  };
  for (const HandleCase& handle : cases) {
    EXPECT_FALSE(ofSoundPlaybackIsPlaying(handle.playback)) << handle.name;
    EXPECT_EQ(ofSoundPlaybackPosition(handle.playback), 0) << handle.name;
    ofSoundStopPlayback(handle.playback);
    EXPECT_TRUE(ofSoundPlaybackIsPlaying(live)) << handle.name << " stopped the live playback";
  }
}

TEST_F(ofSoundSystemTest, DeletingABufferStopsItsPlaybacksOnly) {
  ASSERT_TRUE(ofSoundSystemStart());
  const unsigned int doomed = monoBuffer();
  const unsigned int kept = monoBuffer();
  const ofSoundPlayback first = ofSoundStartPlayback(doomed, paused);
  const ofSoundPlayback second = ofSoundStartPlayback(doomed, paused);
  const ofSoundPlayback other = ofSoundStartPlayback(kept, paused);
  ofSoundDeleteBuffer(doomed);
  EXPECT_FALSE(ofSoundPlaybackIsPlaying(first));
  EXPECT_FALSE(ofSoundPlaybackIsPlaying(second));
  EXPECT_TRUE(ofSoundPlaybackIsPlaying(other));
  EXPECT_EQ(ofSoundPlayingCount(), 1);
}

TEST_F(ofSoundSystemTest, AShutdownEndsEveryPlaybackAndItsHandles) {
  ASSERT_TRUE(ofSoundSystemStart());
  const ofSoundPlayback playback = ofSoundStartPlayback(monoBuffer(), paused);
  ASSERT_TRUE(ofSoundPlaybackIsPlaying(playback));
  ofSoundShutdown();
  EXPECT_FALSE(ofSoundPlaybackIsPlaying(playback));
  EXPECT_EQ(ofSoundPlayingCount(), 0);
  ASSERT_TRUE(ofSoundSystemStart());
  EXPECT_FALSE(ofSoundPlaybackIsPlaying(playback)) << "a handle from before the restart";
}
}  // namespace
