// Decoding inside the decoder program: pictures over the side limit or the pixel budget are
// refused from their headers, before FreeImage allocates their pixels.
#include "ofDecodePicture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "SourceTree.h"

namespace {
long peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct RefusalCase {
  const char* fixture;
  int maxSide;
};

TEST(ofDecodePicture, RefusesGiantPicturesUnreadWithinTheSideLimit) {
  // Each would take from a gigabyte to tens of gigabytes decoded; the side limit lets them
  // through, and only the pixel budget, or refusing a PICT outright, stops them.
  const RefusalCase cases[] = {
      {"tests/fixtures/robustness/pictures/giant-header.png", 100000},
      {"tests/fixtures/robustness/pictures/giant.gif", 65535},
      {"tests/fixtures/robustness/pictures/giant.sgi", 60000},
      {"tests/fixtures/robustness/pictures/giant.wbmp", 60000},
      {"tests/fixtures/robustness/pictures/giant-texture.png", 16384},
      // A PICT's size hides among its drawing commands; one of 670 bytes once took 4 GB.
      {"tests/fuzz/corpus/pixels/regressions/pict-pixmap-of-four-gigabytes", 16384},
  };
  const long before = peakResidentKilobytes();
  for (const RefusalCase& c : cases) {
    ofPixels pixels;
    EXPECT_FALSE(ofDecodePicture(sourcePath(c.fixture), pixels, c.maxSide)) << c.fixture;
    EXPECT_TRUE(pixels.empty()) << c.fixture;
  }
  EXPECT_LT(peakResidentKilobytes() - before, 16 * 1024);
}

TEST(ofDecodePicture, DecodesWithinTheLimits) {
  ofPixels pixels;
  ASSERT_TRUE(ofDecodePicture(sourcePath("data/kitty.png"), pixels, 128));
  EXPECT_EQ(pixels.width, 128);
  EXPECT_EQ(pixels.type, OF_IMAGE_COLOR_ALPHA);
  EXPECT_FALSE(ofDecodePicture(sourcePath("data/kitty.png"), pixels, 127));
}
// Floating-point colour has no standard conversion in FreeImage; it is tone-mapped to 8 bits.
TEST(ofDecodePicture, DecodesFloatingPointColour) {
  for (const char* fixture : {"tests/fixtures/robustness/pictures/red.hdr",
                              "tests/fixtures/robustness/pictures/red.pfm"}) {
    ofPixels pixels;
    ASSERT_TRUE(ofDecodePicture(sourcePath(fixture), pixels, 16)) << fixture;
    EXPECT_EQ(pixels.width, 8) << fixture;
    EXPECT_EQ(pixels.height, 4) << fixture;
    ASSERT_EQ(pixels.type, OF_IMAGE_COLOR) << fixture;
    EXPECT_GT(pixels.data[0], 128) << fixture << ": red";
    EXPECT_LT(pixels.data[1], 32) << fixture << ": green";
    EXPECT_LT(pixels.data[2], 32) << fixture << ": blue";
  }
}
}  // namespace
