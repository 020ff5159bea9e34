// What a picture file gave is remembered for as long as the file stays the same, and forgotten as
// soon as anything about it changes, as a user who edits or swaps the file would expect, even
// where the filesystem's clock is too coarse to tell.
#include "ofPictureCache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

timespec secondsAfter(const timespec& time, double seconds) {
  const long long nanoseconds =
      time.tv_sec * 1000000000LL + time.tv_nsec + static_cast<long long>(seconds * 1e9);
  return {static_cast<time_t>(nanoseconds / 1000000000),
          static_cast<long>(nanoseconds % 1000000000)};
}

class RememberedPicture : public testing::Test {
 protected:
  void SetUp() override { writeFile(path, "first"); }

  // The file as a load finds it now, `secondsLater` after its last change.
  std::optional<ofFileReading> reading(double secondsLater = 60) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    const auto identity = ofIdentifyFile(file);
    close(file);
    if (!identity) return std::nullopt;
    return ofFileReading{*identity, secondsAfter(identity->changed, secondsLater), std::nullopt};
  }

  std::optional<bool> recall(int maxSide, ofPixels& pixels, const ofFileReading& now) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const auto remembered = cache.recall(path, maxSide, file, now, pixels);
    close(file);
    return remembered;
  }

  std::optional<bool> recall(int maxSide, ofPixels& pixels) {
    const auto now = reading();
    if (!now) return std::nullopt;
    return recall(maxSide, pixels, *now);
  }

  TemporaryFolder folder{"kittypen-cache"};
  std::string path = (folder.path() / "kitty.png").string();
  ofPictureCache cache;
};

TEST_F(RememberedPicture, IsRecalledWhileTheFileStaysTheSame) {
  for (const bool loaded : {true, false}) {
    cache.remember(path, 64, *reading(), onePixel(7), loaded);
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
    cache.remember(path, 64, *reading(), onePixel(7), true);
    c.make(path);
    ofPixels pixels;
    EXPECT_EQ(recall(c.maxSide, pixels), std::nullopt) << c.change;
  }
}

// A filesystem with whole-second times: the file is rewritten in place, at the same size, within
// the second it was read in, and its identity does not change.
class CoarseClock : public RememberedPicture {
 protected:
  // The identity such a filesystem gives, whatever this one's clock says.
  ofFileReading coarseReading(double secondsLater) {
    ofFileReading found = *reading();
    found.identity.modified = {1700000000, 0};
    found.identity.changed = {1700000000, 0};
    found.readAt = secondsAfter(found.identity.changed, secondsLater);
    return found;
  }

  ofFileReading readJustAfterTheChange() {
    ofFileReading read = coarseReading(0.4);
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    read.digest = ofDigestFile(file);
    close(file);
    return read;
  }
};

TEST_F(CoarseClock, AFileChangedWithinTheTickItWasReadInIsNotTakenForTheOneRead) {
  ASSERT_TRUE(ofChangedTooRecently(coarseReading(0.4).identity, coarseReading(0.4).readAt));
  cache.remember(path, 64, readJustAfterTheChange(), onePixel(7), true);
  writeFile(path, "other");
  ofPixels pixels;
  EXPECT_EQ(recall(64, pixels, coarseReading(0.9)), std::nullopt) << "a stale picture";
  EXPECT_EQ(recall(64, pixels, coarseReading(30)), std::nullopt) << "a stale picture, later";
  EXPECT_TRUE(pixels.empty());
}

TEST_F(CoarseClock, AFileLeftAsItWasIsRecalled) {
  cache.remember(path, 64, readJustAfterTheChange(), onePixel(7), true);
  ofPixels pixels;
  EXPECT_EQ(recall(64, pixels, coarseReading(0.9)), true);
  EXPECT_EQ(recall(64, pixels, coarseReading(30)), true);
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
}

TEST_F(CoarseClock, ARecentFileReadWithoutItsContentsIsNeverRecalled) {
  ofFileReading read = coarseReading(0.4);
  cache.remember(path, 64, read, onePixel(7), true);
  ofPixels pixels;
  EXPECT_EQ(recall(64, pixels, coarseReading(30)), std::nullopt);
}

TEST(ofChangedTooRecently, CoversTheCoarsestFilesystemTicks) {
  const struct {
    double secondsAfterTheChange;
    bool tooRecent;
  } cases[] = {{-5, true}, {0, true}, {0.99, true}, {1.99, true}, {2.01, false}, {60, false}};
  for (const auto& c : cases) {
    ofFileIdentity identity;
    identity.modified = {1700000000, 500000000};
    identity.changed = {1699999990, 0};
    EXPECT_EQ(
        ofChangedTooRecently(identity, secondsAfter(identity.modified, c.secondsAfterTheChange)),
        c.tooRecent)
        << c.secondsAfterTheChange;
  }
}
}  // namespace
