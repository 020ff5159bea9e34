// What a picture file gave is remembered for as long as the file stays the same, and forgotten as
// soon as anything about it changes, as a user who edits or swaps the file would expect, even
// where the filesystem's clock is too coarse to tell.
#include "ofPictureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "FileContents.h"
#include "TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {
// A one-pixel grey picture whose single byte identifies which remembered entry came back.
ofPixels onePixel(unsigned char grey) {
  ofPixels pixels;
  pixels.data = {grey};
  pixels.width = 1;
  pixels.height = 1;
  pixels.type = OF_IMAGE_GRAYSCALE;
  return pixels;
}

// ofFileMoment counts nanoseconds, so 0.4 s adds 400000000.
ofFileMoment secondsAfter(ofFileMoment moment, double seconds) {
  return moment + static_cast<ofFileMoment>(seconds * 1e9);
}

// A moment that falls on a whole second, with no fraction, as a filesystem with whole-second times
// would report it.
constexpr ofFileMoment someSecond = 1700000000LL * 1000000000;

class RememberedPicture : public testing::Test {
 protected:
  void SetUp() override { writeFile(path, "first"); }

  // The file as a load finds it now, `secondsLater` after its last change.
  std::optional<ofFileReading> reading(double secondsLater = 60) {
    // ofPictureFile gives no identity when the path is not a regular file, and then no reading can
    // be made.
    const auto identity = ofPictureFile(path).identity();
    if (!identity) return std::nullopt;
    // The default 60 s puts the read far outside the too-recent window, so no digest is needed and
    // none is given.
    return ofFileReading{*identity, secondsAfter(identity->changed, secondsLater), std::nullopt};
  }

  // The result is nullopt when nothing applicable is remembered; otherwise it is the remembered
  // load result, true or false.
  std::optional<bool> recall(int maxSide, ofPixels& pixels, const ofFileReading& now) {
    return cache.recall(path, maxSide, ofPictureFile(path), now, pixels);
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
  // A remembered failure is recalled as false and leaves pixels empty. Remembering again under the
  // same path and side replaces the earlier success.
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
         // Within one tick of the clock the times could match; they differ here instead.
         fs::last_write_time(p, fs::last_write_time(p) - std::chrono::hours(24));
       },
       64},
      {"grown", [](const std::string& p) { writeFile(p, "first and more"); }, 64},
      {"swapped for another file",
       [](const std::string& p) {
         // Same contents, same size: the two files can be told apart only by what identifies the
         // file itself.
         writeFile(p + ".new", "first");
         fs::rename(p + ".new", p);
       },
       64},
      {"removed", [](const std::string& p) { fs::remove(p); }, 64},
      {"asked with another side limit", [](const std::string&) {}, 32},
  };
  for (const auto& c : cases) {
    // Each case starts from a freshly written file and entry, because the previous case may have
    // changed or removed it.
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
    // Both times are pinned to the whole second, so two writes within that second carry identical
    // identities.
    ofFileReading found = *reading();
    found.identity.modified = someSecond;
    found.identity.changed = someSecond;
    found.readAt = secondsAfter(found.identity.changed, secondsLater);
    return found;
  }

  ofFileReading readJustAfterTheChange() {
    ofFileReading read = coarseReading(0.4);
    // A digest of the contents is what lets a later recall tell a read within the tick from a
    // changed file.
    read.digest = ofDigestFile(ofPictureFile(path));
    return read;
  }
};

TEST_F(CoarseClock, AFileChangedWithinTheTickItWasReadInIsNotTakenForTheOneRead) {
  // This is a precondition: 0.4 s after the change must lie inside the too-recent window, or the
  // test proves nothing.
  ASSERT_TRUE(ofChangedTooRecently(coarseReading(0.4).identity, coarseReading(0.4).readAt));
  cache.remember(path, 64, readJustAfterTheChange(), onePixel(7), true);
  // "other" has the same five bytes as "first", and coarseReading keeps the times pinned, so only
  // the digest differs.
  writeFile(path, "other");
  ofPixels pixels;
  EXPECT_EQ(recall(64, pixels, coarseReading(0.9)), std::nullopt) << "a stale picture";
  EXPECT_EQ(recall(64, pixels, coarseReading(30)), std::nullopt) << "a stale picture, later";
  // A forgotten entry leaves the caller's pixels untouched.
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
  // No digest is taken, so the remembered reading can never be checked against the file's contents
  // later.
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
    identity.modified = someSecond + 500000000;
    identity.changed = someSecond - 10LL * 1000000000;
    EXPECT_EQ(
        ofChangedTooRecently(identity, secondsAfter(identity.modified, c.secondsAfterTheChange)),
        c.tooRecent)
        << c.secondsAfterTheChange;
  }
}
TEST(ofPictureFile, OnlyARegularFileHasAnIdentity) {
  TemporaryFolder folder{"kittypen-files"};
  const fs::path picture = folder.path() / "kitty.png";
  writeFile(picture, "twelve bytes");
  const auto identity = ofPictureFile(picture.string()).identity();
  ASSERT_TRUE(identity);
  // "twelve bytes" is exactly 12 characters long.
  EXPECT_EQ(identity->size, 12U);
  EXPECT_EQ(ofPictureFile(picture.string()).identity(), identity) << "opened twice";
  const ofFileMoment now = ofFileClockNow();
  EXPECT_LT(std::abs(identity->modified - now), 600LL * 1000000000) << "on another clock";
  EXPECT_FALSE(ofPictureFile(folder.path().string()).identity()) << "a folder";
  EXPECT_FALSE(ofPictureFile((folder.path() / "absent.png").string()).identity());
  char bytes[6] = {};
  // Six bytes are asked for from offset 7, but only five remain, and the call returns the count
  // actually read.
  EXPECT_EQ(ofPictureFile(picture.string()).readAt(7, bytes, sizeof bytes), 5);
  EXPECT_EQ(std::string(bytes, 5), "bytes");
}
}  // namespace
