// Loads that survive a busy machine: a decode that outlasts the deadline is not taken for a bad
// file. It finishes in the background and the next load of the unchanged file takes its result;
// only what the file itself caused is remembered as a failure.
#include "ofPictureLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FakeDecoders.h"
#include "FileContents.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr int shortDeadlineMilliseconds = 100;

class PictureLoader : public testing::Test {
 protected:
  void SetUp() override { writeFile(picture, readFile(imageFixture("rgb24.png"))); }

  FakeDecoders fakes;
  TemporaryFolder folder{"kittypen-loads"};
  std::string picture = (folder.path() / "kitty.png").string();
};

TEST_F(PictureLoader, ALoadThatOutlastsTheDeadlineIsTakenOnceItFinishes) {
  ofPictureLoader loader(fakes.gated("decoder", 7), shortDeadlineMilliseconds);
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  // Loads of the file meanwhile do not ask, nor wait, again; at another side limit neither.
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  EXPECT_FALSE(loader.load(picture, pixels, 8));
  EXPECT_EQ(fakes.requests(), 1);
  EXPECT_TRUE(loader.decoder().lateDecodePending());
  fakes.openGate();
  bool loaded = false;
  for (int tries = 0; tries < 3000 && !loaded; ++tries) {
    usleep(10000);
    loaded = loader.load(picture, pixels, 16);
  }
  ASSERT_TRUE(loaded) << "the late decode was lost";
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  EXPECT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  EXPECT_EQ(fakes.requests(), 1);
}

TEST_F(PictureLoader, AFileChangedWhileItsDecodeWasLateIsDecodedAnew) {
  ofPictureLoader loader(fakes.gated("decoder", 7), shortDeadlineMilliseconds);
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  writeFile(picture, readFile(imageFixture("grey8.png")));
  fakes.openGate();
  while (loader.decoder().lateDecodePending()) {
    usleep(10000);
    loader.load(folder.path() / "absent.png", pixels, 16);
  }
  // The late result is of the file as it was: a new decoder is asked for the file as it is now.
  EXPECT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(fakes.requests(), 2);
}

TEST_F(PictureLoader, WhatTheFileCausedIsRemembered) {
  const struct {
    const char* name;
    const char* body;
  } cases[] = {
      {"refused", "printf '\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0'; exec sleep 60"},
      {"crashed on", "kill -SEGV $$"},
  };
  for (const auto& c : cases) {
    FakeDecoders decoders;
    ofPictureLoader loader(decoders.script("decoder", c.body), shortDeadlineMilliseconds);
    ofPixels pixels;
    EXPECT_FALSE(loader.load(picture, pixels, 16)) << c.name;
    EXPECT_FALSE(loader.load(picture, pixels, 16)) << c.name;
    EXPECT_EQ(decoders.requests(), 1) << c.name;
    EXPECT_FALSE(loader.decoder().lateDecodePending()) << c.name;
  }
}

TEST_F(PictureLoader, ALoadCutShortByTheGameEndingIsNotRemembered) {
  bool ending = true;
  // The game ends once the decoder has the request.
  ofPictureLoader loader(fakes.script("decoder", "exec sleep 60"), shortDeadlineMilliseconds,
                         [&] { return ending && fakes.requests() > 0; });
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  EXPECT_FALSE(loader.decoder().lateDecodePending());
  ending = false;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  EXPECT_EQ(fakes.requests(), 2);
}

// A working folder whose path is longer than the system's path limit: the decoder is handed the
// opened file, never its path.
TEST(ofPictureLoader, ReadsPicturesUnderAFolderDeeperThanAPath) {
  TemporaryFolder folder("kittypen-deep");
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  const std::string level(120, 'd');
  constexpr int levels = 40;
  for (int depth = 0; depth < levels; ++depth) {
    fs::create_directory(level);
    fs::current_path(level);
  }
  writeFile("kitty.png", readFile(imageFixture("rgb24.png")));
  ofPictureLoader loader(ofPictureDecoderPath(), 60000);
  ofPixels pixels;
  const bool loaded = loader.load("kitty.png", pixels, 16);
  fs::remove("kitty.png");
  for (int depth = 0; depth < levels; ++depth) {
    fs::current_path("..");
    fs::remove(level);
  }
  fs::current_path(before);
  EXPECT_GT(levels * (level.size() + 1), 4096U);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(pixels.width, 3);
}
}  // namespace
