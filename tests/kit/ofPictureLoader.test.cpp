// Loads that survive a busy machine: a decode that outlasts the deadline is not taken for a bad
// file. It finishes in the background and the next load of the unchanged file takes its result;
// only what the file itself caused is remembered as a failure. Against decoders in the test's own
// process, on every platform that decodes in a program.
#include "ofPictureLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "FileContents.h"
#include "ScriptedDecoders.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;
using Behaviour = ScriptedDecoders::Behaviour;

namespace {
constexpr int shortDeadlineMilliseconds = 50;

class PictureLoader : public testing::Test {
 protected:
  void SetUp() override { writeFile(picture, "a picture"); }

  // Loads until the late decode is taken, as the game's later loads would.
  bool loadOnceTheLateDecodeIsDone(ofPictureLoader& loader, ofPixels& pixels) {
    for (int tries = 0; tries < 1000; ++tries) {
      if (loader.load(picture, pixels, 16)) return true;
      if (!loader.decoder().lateDecodePending()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  TemporaryFolder folder{"kittypen-loads"};
  std::string picture = (folder.path() / "kitty.png").string();
};

TEST_F(PictureLoader, RemembersAnUnchangedFileAndLoadsAChangedOneAnew) {
  ScriptedDecoders decoders(Behaviour::answer, 7);
  ofPictureLoader loader(decoders.starter(), shortDeadlineMilliseconds);
  ofPixels pixels;
  ASSERT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  ASSERT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  EXPECT_EQ(decoders.requests(), 1);
  writeFile(picture, "another, longer picture");
  decoders.behave(Behaviour::answer, 9);
  ASSERT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{9});
  EXPECT_EQ(decoders.requests(), 2);
}

TEST_F(PictureLoader, ALoadThatOutlastsTheDeadlineIsTakenOnceItFinishes) {
  ScriptedDecoders decoders(Behaviour::answer, 7);
  decoders.closeGate();
  ofPictureLoader loader(decoders.starter(), shortDeadlineMilliseconds);
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  // Loads of the file meanwhile do not ask, nor wait, again; at another side limit neither.
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  EXPECT_FALSE(loader.load(picture, pixels, 8));
  EXPECT_EQ(decoders.requests(), 1);
  EXPECT_TRUE(loader.decoder().lateDecodePending());
  decoders.openGate();
  ASSERT_TRUE(loadOnceTheLateDecodeIsDone(loader, pixels)) << "the late decode was lost";
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  EXPECT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  EXPECT_EQ(decoders.requests(), 1);
}

TEST_F(PictureLoader, AFileChangedWhileItsDecodeWasLateIsDecodedAnew) {
  ScriptedDecoders decoders(Behaviour::answer, 7);
  decoders.closeGate();
  ofPictureLoader loader(decoders.starter(), shortDeadlineMilliseconds);
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  writeFile(picture, "another, longer picture");
  decoders.openGate();
  decoders.behave(Behaviour::answer, 9);
  // The late result is of the file as it was: a decoder is asked for the file as it is now.
  ASSERT_TRUE(loadOnceTheLateDecodeIsDone(loader, pixels));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{9});
  EXPECT_EQ(decoders.requests(), 2);
}

TEST_F(PictureLoader, WhatTheFileCausedIsRemembered) {
  for (const Behaviour behaviour : {Behaviour::refuse, Behaviour::crash}) {
    ScriptedDecoders decoders(behaviour);
    ofPictureLoader loader(decoders.starter(), shortDeadlineMilliseconds);
    ofPixels pixels;
    EXPECT_FALSE(loader.load(picture, pixels, 16));
    EXPECT_FALSE(loader.load(picture, pixels, 16));
    EXPECT_EQ(decoders.requests(), 1) << static_cast<int>(behaviour);
    EXPECT_FALSE(loader.decoder().lateDecodePending());
  }
}

TEST_F(PictureLoader, ACrashedDecoderIsReplacedForTheNextFile) {
  ScriptedDecoders decoders(Behaviour::crash);
  ofPictureLoader loader(decoders.starter(), shortDeadlineMilliseconds);
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  decoders.behave(Behaviour::answer, 5);
  const std::string other = (folder.path() / "ratty.png").string();
  writeFile(other, "another picture");
  ASSERT_TRUE(loader.load(other, pixels, 16));
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{5});
  EXPECT_EQ(decoders.started(), 2);
}

TEST_F(PictureLoader, ALoadCutShortByTheGameEndingIsNotRemembered) {
  bool ending = true;
  ScriptedDecoders decoders(Behaviour::hang);
  // The game ends once the decoder has the request.
  ofPictureLoader loader(decoders.starter(), 60000,
                         [&] { return ending && decoders.requests() > 0; });
  ofPixels pixels;
  EXPECT_FALSE(loader.load(picture, pixels, 16));
  EXPECT_FALSE(loader.decoder().lateDecodePending());
  ending = false;
  decoders.behave(Behaviour::answer, 3);
  EXPECT_TRUE(loader.load(picture, pixels, 16));
  EXPECT_EQ(decoders.requests(), 2);
}

TEST_F(PictureLoader, WhatIsNoRegularFileIsNeverSent) {
  ScriptedDecoders decoders(Behaviour::answer, 7);
  ofPictureLoader loader(decoders.starter(), shortDeadlineMilliseconds);
  ofPixels pixels;
  EXPECT_FALSE(loader.load(folder.path().string(), pixels, 16));
  EXPECT_FALSE(loader.load((folder.path() / "absent.png").string(), pixels, 16));
  EXPECT_EQ(decoders.requests(), 0);
}
}  // namespace
