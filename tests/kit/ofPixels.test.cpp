// The picture loader as the game sees it: every format in one of three layouts, top row first,
// and the budget of pixels one picture may have.
#include "ofPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SolidPicture.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct FormatCase {
  const char* file;
  ofImageType type;
  // Each row holds three pixels at 4, 3 or 1 bytes each, depending on the layout.
  Bytes topRow;
  Bytes bottomRow;
};

TEST(ofLoadPixels, MapsEachPictureFormatToOneLayoutTopRowFirst) {
  const FormatCase cases[] = {
      {"rgba32.png",
       OF_IMAGE_COLOR_ALPHA,
       {255, 0, 0, 255, 255, 0, 0, 200, 255, 0, 0, 100},
       {0, 0, 255, 255, 0, 255, 0, 50, 10, 20, 30, 0}},
      {"rgb24.png",
       OF_IMAGE_COLOR,
       {255, 0, 0, 0, 255, 0, 0, 0, 255},
       {10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {"grey8.png", OF_IMAGE_GRAYSCALE, {0, 50, 100}, {150, 200, 255}},
      // The palette's last entry is fully transparent; the picture still comes out opaque.
      {"palette8.png",
       OF_IMAGE_COLOR,
       {255, 0, 0, 0, 255, 0, 0, 0, 255},
       {255, 255, 0, 0, 0, 255, 0, 255, 0}},
  };
  for (const FormatCase& c : cases) {
    ofPixels pixels;
    ASSERT_TRUE(ofLoadPixels(imageFixture(c.file), pixels)) << c.file;
    EXPECT_EQ(pixels.type, c.type) << c.file;
    EXPECT_EQ(pixels.width, 3) << c.file;
    EXPECT_EQ(pixels.height, 2) << c.file;
    // The expected data is the top row then the bottom row, so a loader that kept rows bottom-up
    // would fail here.
    Bytes topRowFirst = c.topRow;
    topRowFirst.insert(topRowFirst.end(), c.bottomRow.begin(), c.bottomRow.end());
    EXPECT_EQ(pixels.data, topRowFirst) << c.file;
  }
}
struct FitCase {
  unsigned long width;
  unsigned long height;
  int maxSide;
  bool fits;
};

TEST(ofPictureFits, HoldsBothSidesToTheLimitAndTheAreaToTheBudget) {
  // The area budget is 4194304 pixels: 2048 × 2048 and 16384 × 256 fit exactly, while 2049 × 2048
  // and 16384 × 257 go over. A 0 × 0 picture fits a limit of 0, and a negative limit refuses even
  // 1 × 1.
  const FitCase cases[] = {
      {3, 5, 5, true},
      {3, 5, 4, false},
      {6, 5, 5, false},
      {0, 0, 0, true},
      {1, 1, -1, false},
      {2048, 2048, 16384, true},
      {2049, 2048, 16384, false},
      {16384, 256, 16384, true},
      {16384, 257, 16384, false},
      {16384, 16384, 16384, false},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(ofPictureFits(c.width, c.height, c.maxSide), c.fits)
        << c.width << " x " << c.height << " within " << c.maxSide;
  }
}

// Pictures of exactly the budget and one column over.
TEST(ofLoadPixels, RefusesAPictureOverThePixelBudget) {
  const TemporaryFolder folder("kittypen-budget");
  const struct {
    int width;
    int height;
    bool loads;
  } cases[] = {{2048, 2048, true}, {2049, 2048, false}, {4096, 1025, false}};
  for (const auto& c : cases) {
    const std::filesystem::path path = folder.path() / "picture.png";
    writeSolidPicture(path, c.width, c.height, Rgba{255, 0, 0, 255});
    ofPixels pixels;
    // A side limit of 1 << 30 leaves the area budget as the only thing that can refuse. 4096 ×
    // 1025 = 4198400 goes just over the budget.
    EXPECT_EQ(ofLoadPixels(path.string(), pixels, 1 << 30), c.loads) << c.width << "x" << c.height;
    // A refused load leaves pixels empty, and a successful one leaves them filled.
    EXPECT_EQ(pixels.empty(), !c.loads) << c.width << "x" << c.height;
  }
}

}  // namespace
