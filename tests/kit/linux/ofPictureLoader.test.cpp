// Pictures loaded through the real decoder program on Linux.
#include "ofPictureLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileContents.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {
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
