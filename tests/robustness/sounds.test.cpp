// The kit's sound loader on whatever a user may leave in data/: a file that holds no MP3 audio
// fails with the one error line and plays nothing, even when mpg123 could mistake its bytes for
// MP3 frames; MP3s of every rate, channel count and tagging decode whole as the tone they hold.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "CountOutput.h"
#include "InDataFolder.h"
#include "LongSound.h"
#include "OutputCapture.h"
#include "ofMp3Decoder.h"
#include "ofSoundPlayer.h"

namespace fs = std::filesystem;

namespace {
// ---- spoiled sounds ----------------------------------------------------------------------------

struct SpoiledSound {
  Damage damage;
  std::string otherFormat;
};

void PrintTo(const SpoiledSound& sound, std::ostream* out) {
  *out << nameOf(sound.damage) << " " << sound.otherFormat;
}

class UnloadableSound : public InDataFolder, public testing::WithParamInterface<SpoiledSound> {};

TEST_P(UnloadableSound, FailsWithTheOneErrorLineAndPlaysNothing) {
  data.spoil("mew.mp3", GetParam().damage, GetParam().otherFormat);
  ofDecodedSound decoded;
  EXPECT_FALSE(ofDecodeMp3("data/mew.mp3", decoded));
  EXPECT_TRUE(decoded.samples.empty());

  OutputCapture output;
  ofSoundPlayer player;
  player.loadSound("mew.mp3");
  player.play();
  EXPECT_FALSE(player.isLoaded());
  EXPECT_FALSE(player.getIsPlaying());
  EXPECT_EQ(output.finish(), soundErrorLine + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EachDamage, UnloadableSound,
    testing::Values(SpoiledSound{Damage::missing, ""}, SpoiledSound{Damage::empty, ""},
                    SpoiledSound{Damage::randomBytes, ""}, SpoiledSound{Damage::folder, ""},
                    SpoiledSound{Damage::namedPipe, ""},
                    SpoiledSound{Damage::otherFormat, "sounds/tone.wav"},
                    SpoiledSound{Damage::otherFormat, "sounds/quiet-noise.wav"},
                    SpoiledSound{Damage::otherFormat, "sounds/tone.ogg"}),
    [](const auto& info) {
      const std::string format = fs::path(info.param.otherFormat).filename().string();
      std::string name = nameOf(info.param.damage) + (format.empty() ? "" : "_" + format);
      for (char& c : name) {
        if (c == '-' || c == '.') c = '_';
      }
      return name;
    });

TEST_F(InDataFolder, TruncatedSoundPlaysWhatItHas) {
  ofDecodedSound whole, half;
  ASSERT_TRUE(ofDecodeMp3("data/mew.mp3", whole));
  data.spoil("mew.mp3", Damage::truncated);
  ASSERT_TRUE(ofDecodeMp3("data/mew.mp3", half));
  EXPECT_GT(half.frameCount(), whole.frameCount() / 4);
  EXPECT_LT(half.frameCount(), whole.frameCount());
}

TEST_F(InDataFolder, SoundFollowedByOtherDataEndsWithItsOwnFrames) {
  ofDecodedSound alone, followed;
  ASSERT_TRUE(ofDecodeMp3("data/mew.mp3", alone));
  writeFile(data.data("mew.mp3"),
            readFile(data.data("mew.mp3")) + readFile(robustnessFixture("sounds/quiet-noise.wav")));
  ASSERT_TRUE(ofDecodeMp3("data/mew.mp3", followed));
  EXPECT_EQ(followed.frameCount(), alone.frameCount());
}

// ---- sounds of every kind ----------------------------------------------------------------------

struct SoundCase {
  std::string fixture;
  int channels;
  long sampleRate;
  double seconds;
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.fixture; }

// Sign changes per second in the first channel: about 880 for a 440 Hz tone, thousands for noise.
// Only the middle half counts, clear of the encoder's silent delay and padding.
double crossingsPerSecond(const ofDecodedSound& sound) {
  const long begin = sound.frameCount() / 4;
  const long end = sound.frameCount() - begin;
  long crossings = 0;
  for (long i = begin + 1; i < end; ++i) {
    const bool before = sound.samples[(i - 1) * sound.channels] < 0;
    const bool now = sound.samples[i * sound.channels] < 0;
    if (before != now) ++crossings;
  }
  return static_cast<double>(crossings) * sound.sampleRate / static_cast<double>(end - begin);
}

class UnusualSound : public testing::TestWithParam<SoundCase> {};

TEST_P(UnusualSound, DecodesWholeAtItsOwnRateAsTheToneItHolds) {
  const SoundCase& expected = GetParam();
  ofDecodedSound sound;
  ASSERT_TRUE(ofDecodeMp3(robustnessFixture(expected.fixture).string(), sound));
  EXPECT_EQ(sound.channels, expected.channels);
  EXPECT_EQ(sound.sampleRate, expected.sampleRate);
  // The encoder's delay and padding may stay in: up to two frames of 1152 samples.
  constexpr long encoderSlack = 2L * 1152;
  const auto frames = static_cast<long>(std::lround(expected.seconds * expected.sampleRate));
  EXPECT_GE(sound.frameCount(), frames - 1);
  EXPECT_LE(sound.frameCount(), frames + encoderSlack);
  EXPECT_NEAR(crossingsPerSecond(sound), 880, 88);
}

INSTANTIATE_TEST_SUITE_P(EachKind, UnusualSound,
                         testing::Values(SoundCase{"sounds/rate-8000-mono.mp3", 1, 8000, 0.3},
                                         SoundCase{"sounds/rate-11025-stereo.mp3", 2, 11025, 0.3},
                                         SoundCase{"sounds/rate-12000-mono.mp3", 1, 12000, 0.3},
                                         SoundCase{"sounds/rate-16000-stereo.mp3", 2, 16000, 0.3},
                                         SoundCase{"sounds/rate-22050-mono.mp3", 1, 22050, 0.3},
                                         SoundCase{"sounds/rate-24000-stereo.mp3", 2, 24000, 0.3},
                                         SoundCase{"sounds/rate-32000-mono.mp3", 1, 32000, 0.3},
                                         SoundCase{"sounds/rate-44100-stereo.mp3", 2, 44100, 0.3},
                                         SoundCase{"sounds/rate-48000-mono.mp3", 1, 48000, 0.3},
                                         SoundCase{"sounds/rate-48000-stereo.mp3", 2, 48000, 0.3},
                                         SoundCase{"sounds/variable-bit-rate.mp3", 2, 44100, 1.0},
                                         SoundCase{"sounds/id3-tags.mp3", 1, 44100, 0.5},
                                         SoundCase{"sounds/four-minutes.mp3", 1, 8000, 240.0}),
                         [](const auto& info) {
                           std::string name = fs::path(info.param.fixture).stem().string();
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST_F(InDataFolder, LongSoundLoadsIntoThePlayerAndPlays) {
  data.replace("mew.mp3", robustnessFixture("sounds/four-minutes.mp3"));
  OutputCapture output;
  ofSoundPlayer player;
  player.loadSound("mew.mp3");
  ASSERT_TRUE(player.isLoaded());
  EXPECT_GE(player.getLengthSamples(), 240L * 8000);
  player.play();
  EXPECT_TRUE(player.getIsPlaying());
  EXPECT_EQ(player.getBaseFrequency(), 8000.0f);
  EXPECT_EQ(output.finish(), "");
}
// ---- long sounds -------------------------------------------------------------------------------

// 80 minutes of 8 kHz mono: 38.4 million samples, past the budget.
constexpr int copiesPastTheBudget = 20;

TEST_F(InDataFolder, SoundPastTheBudgetKeepsItsBeginningUpToTheBudget) {
  writeLongSound(data.data("mew.mp3"), copiesPastTheBudget);
  ofDecodedSound sound;
  ASSERT_TRUE(ofDecodeMp3("data/mew.mp3", sound));
  EXPECT_EQ(sound.samples.size(), ofSoundSampleBudget);
  EXPECT_EQ(sound.sampleRate, 8000);
}

// The address space the process has taken so far, from /proc.
std::size_t addressSpaceBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stoul(line.substr(7)) * 1024;
  }
  return 0;
}

// Memory that runs out while a sound is decoded makes it silent; it never ends the game.
TEST_F(InDataFolder, SoundThatOutgrowsTheMemoryLeftIsSilence) {
  writeLongSound(data.data("mew.mp3"), copiesPastTheBudget);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for the decoder, not for the budget's 64 MiB of samples.
    const rlim_t room = addressSpaceBytes() + (rlim_t{32} << 20);
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    ofDecodedSound sound;
    const bool loaded = ofDecodeMp3("data/mew.mp3", sound);
    _exit(!loaded && sound.samples.empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                              : "the sound was not silence");
}
}  // namespace
