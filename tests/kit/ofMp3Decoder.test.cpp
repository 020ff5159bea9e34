/*
 * Tests ofDecodeMp3 on the bundled mew and on files holding no MP3 audio. The mew must decode
 * whole, as one channel at 44100 Hz, to about half a second of audible samples. Every other file
 * must fail without printing anything and must leave the sound it was given emptied.
 */
#include "ofMp3Decoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "OutputCapture.h"
#include "SourceTree.h"

namespace {

TEST(ofDecodeMp3, DecodesTheMewWholeAsMonoAt44100) {
  ofDecodedSound mew;
  ASSERT_TRUE(ofDecodeMp3(sourcePath("data/mew.mp3"), mew));
  EXPECT_EQ(mew.channels, 1);
  EXPECT_EQ(mew.sampleRate, 44100);
  // About 0.52 s; encoder padding may add or trim a frame or two.
  EXPECT_GT(mew.frameCount(), 44100 * 45 / 100);
  EXPECT_LT(mew.frameCount(), 44100 * 60 / 100);
  // Samples are compared by magnitude, so a loud negative peak counts as much as a positive one.
  const auto loudest = std::max_element(mew.samples.begin(), mew.samples.end(),
                                        [](int a, int b) { return std::abs(a) < std::abs(b); });
  EXPECT_GT(std::abs(*loudest), 1000) << "the mew should not decode to silence";
}

TEST(ofDecodeMp3, FilesWithoutMp3AudioFailSilentlyAndLeaveNothing) {
  for (const std::string& path :
       {sourcePath("data/no-such-mew.mp3"), imageFixture("empty.png"), imageFixture("noise.png"),
        imageFixture("rgba32.png"), sourcePath("data/kitty.png")}) {
    ofDecodedSound sound;
    // The sound is filled with junk beforehand, so the checks below show that a failure clears it;
    // with two channels and two samples it would otherwise report one frame.
    sound.channels = 2;
    sound.samples = {1, 2};
    OutputCapture standardOutput(STDOUT_FILENO);
    OutputCapture standardError(STDERR_FILENO);
    EXPECT_FALSE(ofDecodeMp3(path, sound)) << path;
    EXPECT_EQ(standardError.finish(), "") << path;
    EXPECT_EQ(standardOutput.finish(), "") << path;
    EXPECT_TRUE(sound.samples.empty()) << path;
    EXPECT_EQ(sound.frameCount(), 0) << path;
  }
}

}  // namespace
