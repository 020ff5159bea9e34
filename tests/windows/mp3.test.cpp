// The mew decoded the Windows way (the ACM's MP3 codec, under Wine) against the Linux decoder
// (libmpg123): the same sound, allowing for a decoder's own delay and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "CommandOutput.h"
#include "FileContents.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "ofMp3Decoder.h"

namespace {
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

// The path as a Windows program under Wine names it.
std::string windowsPath(const std::filesystem::path& path) { return "Z:" + path.string(); }

struct WindowsDecoding {
  int status = -1;  // the decoding program's: 0 decoded, 1 not
  ofDecodedSound sound;
};

WindowsDecoding decodeTheWindowsWay(const std::filesystem::path& mp3) {
  const TemporaryFolder folder("kittypen-mp3");
  const std::filesystem::path raw = folder.path() / "samples.raw";
  const CommandResult decoded =
      runCommand(shellQuoted(environment("KITTYPEN_WINE")) + " " +
                 shellQuoted(environment("KITTYPEN_WINDOWS_DECODE_MP3")) + " " +
                 shellQuoted(windowsPath(mp3)) + " " + shellQuoted(windowsPath(raw)));
  WindowsDecoding result{decoded.status, {}};
  if (decoded.status != 0) return result;
  ofDecodedSound& sound = result.sound;
  std::istringstream(decoded.output) >> sound.channels >> sound.sampleRate;
  const std::string bytes = readFile(raw);
  sound.samples.resize(bytes.size() / sizeof(std::int16_t));
  std::memcpy(sound.samples.data(), bytes.data(), sound.samples.size() * sizeof(std::int16_t));
  return result;
}

struct Alignment {
  long lag = 0;              // frames the second sound runs behind the first
  long overlap = 0;          // frames compared
  double relativeError = 1;  // root mean square of the difference over that of the first sound
};

// The lag within `maxLag` frames at which the two sounds' first channels differ least.
Alignment align(const ofDecodedSound& first, const ofDecodedSound& second, long maxLag) {
  Alignment best;
  for (long lag = -maxLag; lag <= maxLag; ++lag) {
    double difference = 0;
    double signal = 0;
    long overlap = 0;
    for (long frame = std::max(0L, -lag); frame < first.frameCount(); ++frame) {
      const long other = frame + lag;
      if (other >= second.frameCount()) break;
      const double a = first.samples[frame * first.channels];
      const double b = second.samples[other * second.channels];
      difference += (a - b) * (a - b);
      signal += a * a;
      ++overlap;
    }
    const double error = signal > 0 ? std::sqrt(difference / signal) : 1;
    if (overlap > 0 && error < best.relativeError) best = {lag, overlap, error};
  }
  return best;
}
}  // namespace

class WindowsMp3 : public ::testing::TestWithParam<std::string> {};

// The shipped mew, and every rate and channel count an MP3 can have.
TEST_P(WindowsMp3, DecodesToTheSameSoundAsOnLinux) {
  const std::filesystem::path mp3 = GetParam() == "mew.mp3"
                                        ? repositoryData("mew.mp3")
                                        : robustnessFixture("sounds/" + GetParam());
  ofDecodedSound linux;
  ASSERT_TRUE(ofDecodeMp3(mp3.string(), linux));
  const WindowsDecoding windows = decodeTheWindowsWay(mp3);
  ASSERT_EQ(windows.status, 0) << "the Windows decoder gave nothing";

  EXPECT_EQ(windows.sound.channels, linux.channels);
  EXPECT_EQ(windows.sound.sampleRate, linux.sampleRate);
  // Both drop the encoder's and the decoder's delay (a sound restarted every frame would
  // otherwise play only those), so the two line up from the first sample; codecs may round
  // differently.
  EXPECT_EQ(windows.sound.frameCount(), linux.frameCount());
  const Alignment alignment = align(linux, windows.sound, 2L * 1152);
  EXPECT_EQ(alignment.lag, 0);
  EXPECT_GT(alignment.overlap, linux.frameCount() * 99 / 100);
  EXPECT_LT(alignment.relativeError, 0.02) << "at a lag of " << alignment.lag << " frames";
}

INSTANTIATE_TEST_SUITE_P(ShippedAndEveryRate, WindowsMp3,
                         ::testing::Values("mew.mp3", "rate-8000-mono.mp3", "rate-11025-stereo.mp3",
                                           "rate-12000-mono.mp3", "rate-16000-stereo.mp3",
                                           "rate-22050-mono.mp3", "rate-24000-stereo.mp3",
                                           "rate-32000-mono.mp3", "rate-44100-stereo.mp3",
                                           "rate-48000-mono.mp3", "rate-48000-stereo.mp3",
                                           "id3-tags.mp3", "variable-bit-rate.mp3"),
                         [](const auto& info) {
                           std::string name = info.param.substr(0, info.param.find('.'));
                           for (char& character : name) {
                             if (character == '-') character = '_';
                           }
                           return name;
                         });

TEST(WindowsMp3Refusal, AFileThatIsNoMp3DoesNotDecode) {
  EXPECT_EQ(decodeTheWindowsWay(robustnessFixture("sounds/tone.wav")).status, 1);
}
