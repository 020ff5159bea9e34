// Which files the MP3 check lets through to the decoder.
#include "ofMp3Header.h"

#include <gtest/gtest.h>

#include <string>

#include "FileContents.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"

namespace {
using namespace std::string_literals;

TEST(ofStartsWithMp3Frame, TakesLayerThreeAudioAfterAnyTags) {
  const struct {
    const char* file;
    bool mp3;
  } cases[] = {
      {"data/mew.mp3", true},
      {"tests/fixtures/robustness/sounds/id3-tags.mp3", true},
      {"tests/fixtures/robustness/sounds/tone.wav", false},
      {"tests/fixtures/robustness/sounds/tone.ogg", false},
      {"data/kitty.png", false},
      {"data/no-such-mew.mp3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ofStartsWithMp3Frame(sourcePath(c.file)), c.mp3) << c.file;
}

TEST(ofStartsWithMp3Frame, RefusesFilesCutInsideATag) {
  const TemporaryFolder folder("mp3-header");
  const std::string emptyTag = "ID3\x03\0\0\0\0\0\0"s;
  const std::string cuts[] = {
      "",
      "ID3",
      "ID3\x03"s,
      "ID3\x03\0\0\0\0\0"s,
      // A whole tag, then a second one cut short: nothing of the first may be taken for it.
      emptyTag + "ID3\x03"s,
      emptyTag + "ID3\x03\0\0"s,
  };
  for (const std::string& bytes : cuts) {
    const auto path = folder.path() / "mew.mp3";
    writeFile(path, bytes);
    EXPECT_FALSE(ofStartsWithMp3Frame(path.string())) << bytes.size() << " bytes";
  }
}
}  // namespace
