// What a picture file gave is remembered for as long as the file stays the same, and forgotten as
// soon as anything about it changes, as a user who edits or swaps the file would expect.
#include "ofPictureCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "FileContents.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {
ofPixels onePixel(unsigned char grey) {
  ofPixels pixels;
  pixels.data = {grey};
  pixels.width = 1;
  pixels.height = 1;
  pixels.type = OF_IMAGE_GRAYSCALE;
  return pixels;
}

class RememberedPicture : public testing::Test {
 protected:
  void SetUp() override { writeFile(path, "first"); }

  std::optional<bool> recall(int maxSide, ofPixels& pixels) {
    const auto identity = ofIdentifyFile(path);
    if (!identity) return std::nullopt;
    return cache.recall(path, maxSide, *identity, pixels);
  }

  TemporaryFolder folder{"kittypen-cache"};
  std::string path = (folder.path() / "kitty.png").string();
  ofPictureCache cache;
};

TEST_F(RememberedPicture, IsRecalledWhileTheFileStaysTheSame) {
  for (const bool loaded : {true, false}) {
    cache.remember(path, 64, *ofIdentifyFile(path), onePixel(7), loaded);
    ofPixels pixels;
    EXPECT_EQ(recall(64, pixels), loaded);
    EXPECT_EQ(pixels.data, loaded ? std::vector<unsigned char>{7} : std::vector<unsigned char>{});
  }
}

TEST_F(RememberedPicture, IsForgottenWhenAnythingChanges) {
  const struct {
    const char* change;
    std::function<void(const std::string&)> make;
    int maxSide;
  } cases[] = {
      {"rewritten, same size",
       [](const std::string& p) {
         writeFile(p, "other");
         // Within one tick of the clock the times could match; the size differs here instead.
         timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
         utimensat(AT_FDCWD, p.c_str(), times, 0);
       },
       64},
      {"grown", [](const std::string& p) { writeFile(p, "first and more"); }, 64},
      {"swapped for another file",
       [](const std::string& p) {
         writeFile(p + ".new", "first");
         fs::rename(p + ".new", p);
       },
       64},
      {"removed", [](const std::string& p) { fs::remove(p); }, 64},
      {"asked with another side limit", [](const std::string&) {}, 32},
  };
  for (const auto& c : cases) {
    writeFile(path, "first");
    cache.remember(path, 64, *ofIdentifyFile(path), onePixel(7), true);
    c.make(path);
    ofPixels pixels;
    EXPECT_EQ(recall(c.maxSide, pixels), std::nullopt) << c.change;
  }
}
}  // namespace
