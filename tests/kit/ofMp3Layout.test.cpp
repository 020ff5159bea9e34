// How every platform's MP3 decoder reads a file's layout, and how much of what it decodes it keeps.
#include "ofMp3Layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ofMp3Decoder.h"

namespace {
using namespace std::string_literals;

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes a frame, stereo unless `mono`.
std::string frame(bool mono = false) {
  // The fourth byte's top two bits pick the channel mode, and both set means mono. With no padding
  // bit, a frame is 144 × 128000 / 44100 = 417 bytes, rounded down.
  std::string bytes = "\xff\xfb\x90"s + (mono ? "\xc0"s : "\x00"s);
  // Zero-filling to the full frame length puts the next frame's header exactly where the reader
  // expects it.
  bytes.resize(417, '\0');
  return bytes;
}

// An Info frame of `frames` frames whose LAME tag gives an encoder delay of 576 and a padding
// of 291 sample frames.
std::string infoFrame(std::uint32_t frames) {
  // The 32 zero bytes take the place of MPEG 1 stereo side information, so "Info" lands where the
  // reader looks for it. The flags word with its low bit set says that a frame count follows.
  std::string bytes = "\xff\xfb\x90\x00"s + std::string(32, '\0') + "Info" + "\0\0\0\x01"s;
  // The frame count is written big-endian, most significant byte first.
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(frames >> shift & 0xff);
  // The last three bytes pack two 12-bit numbers: 0x240123 splits into 0x240 = 576 for the delay
  // and 0x123 = 291 for the padding.
  bytes += "LAME3.100" + std::string(12, '\0') + "\x24\x01\x23"s;
  bytes.resize(417, '\0');
  return bytes;
}

// The layout and beginning readers take raw bytes, so each test string is copied into a byte
// vector.
std::vector<unsigned char> file(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ofReadMp3Layout, FindsTheAudioAndItsFormatPastTagsAndTheInfoFrame) {
  // The tag's size field counts the five bytes after its 10-byte header, so one tag is 15 bytes
  // and two are 30, which is where audioStart lands.
  const std::string tag = "ID3\x03\0\0\0\0\0\x05"s + "12345";
  const struct {
    const char* name;
    std::string bytes;
    std::size_t audioStart;
    int channels;
    // Only a file with an Info frame fills the two optionals. For infoFrame(10), leadingFrames is
    // 576 + 529, and audioFrames is 10 × 1152 − 576 − 291 = 10653.
    std::optional<long> leadingFrames;
    std::optional<long> audioFrames;
  } cases[] = {
      {"bare frames", frame() + frame(), 0, 2, {}, {}},
      {"mono", frame(true), 0, 1, {}, {}},
      {"after two tags", tag + tag + frame(), 30, 2, {}, {}},
      {"after an Info frame", infoFrame(10) + frame(), 417, 2, 576 + 529, 10 * 1152 - 576 - 291},
  };
  for (const auto& c : cases) {
    const auto layout = ofReadMp3Layout(file(c.bytes));
    // Stopping here keeps the checks below from dereferencing an empty optional.
    ASSERT_TRUE(layout) << c.name;
    EXPECT_EQ(layout->audioStart, c.audioStart) << c.name;
    EXPECT_EQ(layout->channels, c.channels) << c.name;
    EXPECT_EQ(layout->sampleRate, 44100) << c.name;
    EXPECT_EQ(layout->frameBytes, 417) << c.name;
    EXPECT_EQ(layout->samplesPerFrame, 1152) << c.name;
    EXPECT_EQ(layout->leadingFrames, c.leadingFrames) << c.name;
    EXPECT_EQ(layout->audioFrames, c.audioFrames) << c.name;
  }
}

TEST(ofReadMp3Layout, RefusesWhatStartsNoLayerThreeAudio) {
  const std::string cases[] = {
      "",
      "RIFF\0\0\0\0WAVE"s,
      // Layer II.
      "\xff\xfd\x90\x00"s + std::string(413, '\0'),
      // A tag that claims more than the file holds.
      "ID3\x03\0\0\0\0\x7f\x7f"s + frame(),
      // A tag whose size has its top bits set is no tag: nor is it audio.
      "ID3\x03\0\0\x80\0\0\0"s + frame(),
      // An Info frame with nothing after it.
      infoFrame(10),
  };
  // The byte count is printed rather than the bytes, since they hold zeros and non-text bytes.
  for (const auto& bytes : cases) EXPECT_FALSE(ofReadMp3Layout(file(bytes))) << bytes.size();
}

// With the tag, 12000 decoded frames keep 1105 to 11105, the leading frames plus the tag's 10000.
// Decoding only 5000 clamps the end to 5000. Decoding 1000, which falls short of the delay, leaves
// first and last equal, so nothing is kept.
TEST(ofMp3FramesToKeep, DropsTheDelaysAndThePaddingAndKeepsTheBeginningWithinTheBudget) {
  ofMp3Layout tagged;
  tagged.channels = 2;
  tagged.leadingFrames = 1105;
  tagged.audioFrames = 10000;
  ofMp3Layout bare;
  bare.channels = 2;
  ofMp3Layout bareMono;
  bareMono.channels = 1;
  // The budget counts samples, so a stereo frame uses two of them and the budget holds half as
  // many stereo frames.
  const std::size_t stereoBudget = ofSoundSampleBudget / 2;
  const struct {
    const char* name;
    const ofMp3Layout& layout;
    std::size_t decoded;
    std::size_t first;
    std::size_t last;
  } cases[] = {
      {"as the tag says", tagged, 12000, 1105, 11105},
      {"decoded short of the tag", tagged, 5000, 1105, 5000},
      {"nothing past the delay", tagged, 1000, 1000, 1000},
      {"without a tag, everything", bare, 12000, 0, 12000},
      {"a long sound keeps its beginning", bare, stereoBudget + 5, 0, stereoBudget},
      {"mono has twice the frames", bareMono, stereoBudget * 3, 0, stereoBudget * 2},
  };
  for (const auto& c : cases) {
    const ofMp3KeptFrames kept = ofMp3FramesToKeep(c.layout, c.decoded);
    EXPECT_EQ(kept.first, c.first) << c.name;
    EXPECT_EQ(kept.last, c.last) << c.name;
  }
  // The frames needed are the leading frames plus as many frames as the budget holds at the
  // layout's channel count; mono gets the whole budget.
  EXPECT_EQ(ofMp3FramesNeeded(tagged), 1105 + stereoBudget);
  EXPECT_EQ(ofMp3FramesNeeded(bareMono), ofSoundSampleBudget);
}

TEST(ofMp3BeginningNeeded, EndsAtTheFrameThatFillsTheBudgetOrTakesTheWholeFile) {
  const std::size_t stereoBudget = ofSoundSampleBudget / 2;
  // Whole frames up to the budget's and one more.
  constexpr std::size_t frameBytes = 417;
  constexpr std::size_t frameSamples = 1152;
  // This is the ceiling of (budget + 1152) / 1152: the whole frames that cover the budget, plus
  // one more frame.
  const std::size_t framesNeeded = (stereoBudget + frameSamples + frameSamples - 1) / frameSamples;
  // The 10-byte tag header plus its five zero bytes put the audio at byte 15, hence the expected
  // 15 + framesNeeded × 417.
  std::string longSound = "ID3\x03\0\0\0\0\0\x05"s + std::string(5, '\0');
  // The 50 extra frames make the file clearly longer than the beginning wanted, so the cut at the
  // budget is what gets tested.
  for (std::size_t i = 0; i < framesNeeded + 50; ++i) longSound += frame();
  // The Info frame counts toward the bytes (4 × 417) but decodes no samples (3 × 1152).
  const std::string tagged = infoFrame(10) + frame() + frame() + frame();
  const struct {
    const char* name;
    std::string bytes;
    std::size_t length;
    std::size_t decoded;
  } cases[] = {
      {"a long sound, to the budget", longSound, 15 + framesNeeded * frameBytes,
       framesNeeded * frameSamples},
      {"a short one, whole", frame() + frame(), 2 * frameBytes, 2 * frameSamples},
      {"past its Info frame", tagged, 4 * frameBytes, 3 * frameSamples},
      {"whole, with what follows its frames", frame() + "TAG"s + std::string(125, 'x'),
       frameBytes + 128, frameSamples},
      {"a frame cut short", frame() + frame().substr(0, 100), frameBytes + 100, 2 * frameSamples},
  };
  for (const auto& c : cases) {
    const std::vector<unsigned char> bytes = file(c.bytes);
    const std::optional<ofMp3Layout> layout = ofReadMp3Layout(bytes);
    ASSERT_TRUE(layout) << c.name;
    const ofMp3Beginning beginning = ofMp3BeginningNeeded(bytes, *layout);
    EXPECT_EQ(beginning.bytes, c.length) << c.name;
    EXPECT_EQ(beginning.decodedFrames, c.decoded) << c.name;
  }
}
}  // namespace
