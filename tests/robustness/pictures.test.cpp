// The kit's picture loader on whatever a user may leave in data/: spoiled files fail silently and
// leave an empty image that still draws; valid but unusual pictures load in the kit's layout.
#include <FreeImage.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "Colour.h"
#include "GlContext.h"
#include "InDataFolder.h"
#include "OutputCapture.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofPixels.h"

namespace fs = std::filesystem;

namespace {
// The pictures are drawn too, on the tests' own graphics context.
class InDataFolderWithGl : public InDataFolder {
 protected:
  // Every test here draws or checks textures, so a graphics context is made current before each
  // one.
  void SetUp() override { ensureGlContext(); }
};

// Reads back one window pixel after drawing; rows count from the top as the kit draws them.
Rgb windowPixel(int x, int y) {
  // The viewport height turns the kit's top-down row into OpenGL's bottom-up row: in a
  // 64-pixel-high viewport, y = 5 is read from row 58.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  unsigned char rgb[3];
  // With byte alignment, no row padding is assumed around the three-byte buffer that receives the
  // pixel.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return {rgb[0], rgb[1], rgb[2]};
}

// Finds the pixel at byte offset (y × width + x) × bytes per pixel: in a 3-wide colour picture,
// (2, 4) starts at (12 + 2) × 3 = 42. One-byte grey is spread over all three channels, and pixels
// without alpha read as opaque.
Rgba pixelAt(const ofPixels& pixels, int x, int y) {
  const int size = pixels.bytesPerPixel();
  const unsigned char* p =
      pixels.data.data() + (static_cast<std::size_t>(y) * pixels.width + x) * size;
  if (size == 1) return {p[0], p[0], p[0], 255};
  return {p[0], p[1], p[2], size == 4 ? p[3] : std::uint8_t{255}};
}

// ---- spoiled pictures --------------------------------------------------------------------------

class SpoiledPicture : public InDataFolderWithGl, public testing::WithParamInterface<Damage> {};

// A damaged file must fail both through the bare pixel loader and through ofImage, and leave no
// pixels behind. ofLoadPixels takes the path from the working directory, while loadImage takes the
// name inside data/.
TEST_P(SpoiledPicture, LeavesAnEmptyImageThatStillDraws) {
  data.spoil("kitty.png", GetParam());
  ofPixels pixels;
  EXPECT_FALSE(ofLoadPixels("data/kitty.png", pixels));
  EXPECT_TRUE(pixels.empty());

  ofImage image;
  // The capture starts before the load, so the empty string at the end shows that neither loading
  // nor drawing printed anything.
  OutputCapture output;
  EXPECT_FALSE(image.loadImage("kitty.png"));
  EXPECT_EQ(image.getWidth(), 0);
  EXPECT_EQ(image.getHeight(), 0);
  EXPECT_FALSE(image.getTextureReference().isAllocated());
  // A copy of the failed image must also have no texture.
  const ofImage copy(image);
  EXPECT_FALSE(copy.getTextureReference().isAllocated());

  // An empty image is a plain rectangle in the current colour.
  ofBeginFrame(64, 64);
  // Red is set so the fallback rectangle can be told from a cleared window. The sample at (5, 5)
  // lies inside the 10 × 10 rectangle.
  ofSetColor(255, 0, 0);
  copy.draw(0, 0, 10, 10);
  EXPECT_EQ(windowPixel(5, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(output.finish(), "");
}

// Each damage, from a missing file to a named pipe, runs as its own test, named by nameOf.
INSTANTIATE_TEST_SUITE_P(EachDamage, SpoiledPicture,
                         testing::Values(Damage::missing, Damage::empty, Damage::truncated,
                                         Damage::randomBytes, Damage::folder, Damage::namedPipe),
                         [](const auto& info) { return nameOf(info.param); });

// ---- pictures of every kind --------------------------------------------------------------------

struct PictureCase {
  // Path of the fixture file that replaces kitty.png.
  std::string fixture;
  int width;
  int height;
  // This value also serves as the number of bytes per pixel in the size check below.
  ofImageType type;
  // Expected top-left and bottom-right pixels; their colour part is also compared with what is
  // drawn.
  Rgba topLeft;
  Rgba bottomRight;
};

// Test output names a case by its fixture rather than by raw bytes.
void PrintTo(const PictureCase& picture, std::ostream* out) { *out << picture.fixture; }

class UnusualPicture : public InDataFolderWithGl,
                       public testing::WithParamInterface<PictureCase> {};

TEST_P(UnusualPicture, LoadsInTheKitsLayoutAndDrawsUpright) {
  const PictureCase& expected = GetParam();
  data.replace("kitty.png", robustnessFixture(expected.fixture));
  ofImage image;
  ASSERT_TRUE(image.loadImage("kitty.png"));
  const ofPixels& pixels = image.getPixels();
  EXPECT_EQ(pixels.width, expected.width);
  EXPECT_EQ(pixels.height, expected.height);
  EXPECT_EQ(pixels.type, expected.type);
  // Rows are unpadded, so the size is exactly width × height × channels: the 3 × 5 colour picture
  // needs 3 × 5 × 3 = 45 bytes.
  EXPECT_EQ(pixels.data.size(),
            static_cast<std::size_t>(expected.width) * expected.height * expected.type);
  EXPECT_EQ(pixelAt(pixels, 0, 0), expected.topLeft);
  EXPECT_EQ(pixelAt(pixels, expected.width - 1, expected.height - 1), expected.bottomRight);

  // Drawn at its own size the texture gives back its texels: top row first, rows unpadded.
  ofBeginFrame(64, 64);
  // The default graphics state is set before drawing, so what is read back comes from the texture
  // as drawn in that state.
  ofSetupGraphicDefaults();
  image.draw(0, 0, static_cast<float>(expected.width), static_cast<float>(expected.height));
  // The window pixel holds no alpha, so only the colour part of the expected value is compared.
  EXPECT_EQ(windowPixel(0, 0), expected.topLeft.colour());
  // The 128 × 128 pictures reach past the 64 × 64 frame, so their bottom-right corner is not
  // checked.
  if (expected.width <= 64 && expected.height <= 64) {
    EXPECT_EQ(windowPixel(expected.width - 1, expected.height - 1), expected.bottomRight.colour());
  }
}

// The rule: 32-bit pictures keep their alpha, 8-bit grey stays grey, everything else becomes
// opaque 24-bit colour.
INSTANTIATE_TEST_SUITE_P(
    EachKind, UnusualPicture,
    testing::Values(
        PictureCase{"pictures/one-pixel.png",
                    1,
                    1,
                    OF_IMAGE_COLOR_ALPHA,
                    {10, 20, 30, 127},
                    {10, 20, 30, 127}},
        PictureCase{
            "pictures/odd-size.png", 3, 5, OF_IMAGE_COLOR, {200, 100, 50, 255}, {1, 2, 3, 255}},
        PictureCase{"pictures/one-row.png", 37, 1, OF_IMAGE_COLOR, {9, 8, 7, 255}, {9, 8, 7, 255}},
        PictureCase{"pictures/sixteen-bit.png",
                    4,
                    4,
                    OF_IMAGE_COLOR,
                    {51, 102, 153, 255},
                    {51, 102, 153, 255}},
        PictureCase{"pictures/sixteen-bit-alpha.png",
                    4,
                    4,
                    OF_IMAGE_COLOR,
                    {51, 102, 153, 255},
                    {51, 102, 153, 255}},
        PictureCase{"pictures/grey-alpha.png",
                    4,
                    4,
                    OF_IMAGE_COLOR_ALPHA,
                    {102, 102, 102, 153},
                    {102, 102, 102, 153}},
        PictureCase{
            "pictures/grey.png", 5, 3, OF_IMAGE_GRAYSCALE, {60, 60, 60, 255}, {60, 60, 60, 255}},
        PictureCase{"pictures/grey-sixteen-bit.png",
                    5,
                    3,
                    OF_IMAGE_COLOR,
                    {60, 60, 60, 255},
                    {60, 60, 60, 255}},
        PictureCase{"pictures/palette-transparent.png",
                    4,
                    4,
                    OF_IMAGE_COLOR,
                    {0, 0, 255, 255},
                    {255, 0, 0, 255}},
        PictureCase{"pictures/kitty.jpg",
                    128,
                    128,
                    OF_IMAGE_COLOR,
                    {255, 255, 255, 255},
                    {255, 255, 255, 255}},
        PictureCase{
            "pictures/kitty.gif", 128, 128, OF_IMAGE_COLOR, {0, 0, 0, 255}, {0, 0, 0, 255}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores: "one-pixel.png" becomes
      // "one_pixel_png".
      std::string name = fs::path(info.param.fixture).filename().string();
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// The interlaced fixture must decode to exactly the same bytes as the game's own kitty.png.
TEST(InterlacedPicture, DecodesToTheSamePixelsAsTheProgressiveOne) {
  ofPixels interlaced, progressive;
  ASSERT_TRUE(ofLoadPixels(robustnessFixture("pictures/interlaced.png").string(), interlaced));
  ASSERT_TRUE(ofLoadPixels((sourceTree() / "data" / "kitty.png").string(), progressive));
  EXPECT_EQ(interlaced.type, OF_IMAGE_COLOR_ALPHA);
  EXPECT_EQ(interlaced.width, progressive.width);
  EXPECT_EQ(interlaced.height, progressive.height);
  EXPECT_TRUE(interlaced.data == progressive.data);
}

// ---- pictures too large for a texture ----------------------------------------------------------

class OversizedPicture : public InDataFolderWithGl {
 protected:
  // A one-row PNG written with FreeImage, so that its width can follow the driver's limit.
  void writeRow(const fs::path& path, int width) {
    // A black 24-bit bitmap of the given width and one row in height.
    FIBITMAP* bitmap = FreeImage_Allocate(width, 1, 24);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0));
    FreeImage_Unload(bitmap);
  }
};

TEST_F(OversizedPicture, WiderThanTheDriverAllowsFailsSilentlyAtTheLimitLoads) {
  // The largest texture side the driver allows. The assertion's message treats int's maximum as
  // the sign that no graphics context exists.
  const int limit = ofTexture::maxSide();
  ASSERT_GT(limit, 0);
  ASSERT_LT(limit, std::numeric_limits<int>::max()) << "no graphics context";
  ofImage image;
  OutputCapture output;

  // One pixel past the limit, the load must fail without printing and leave the image empty and
  // without a texture.
  writeRow(data.data("kitty.png"), limit + 1);
  EXPECT_FALSE(image.loadImage("kitty.png"));
  EXPECT_EQ(image.getWidth(), 0);
  EXPECT_EQ(image.getHeight(), 0);
  EXPECT_FALSE(image.getTextureReference().isAllocated());

  // The same ofImage, after that failure, must load a row exactly at the limit.
  writeRow(data.data("kitty.png"), limit);
  EXPECT_TRUE(image.loadImage("kitty.png"));
  EXPECT_EQ(image.getWidth(), static_cast<float>(limit));
  EXPECT_TRUE(image.getTextureReference().isAllocated());
  EXPECT_EQ(output.finish(), "");
}

TEST_F(OversizedPicture, GiantHeaderIsRefusedBeforeAnyPixelIsDecoded) {
  // Only the width is checked, since a refused image has none.
  data.replace("kitty.png", robustnessFixture("pictures/giant-header.png"));
  ofImage image;
  EXPECT_FALSE(image.loadImage("kitty.png"));
  EXPECT_EQ(image.getWidth(), 0);
}

// FreeImage cannot read these formats' sizes alone; the decoder reads their headers itself. That
// it does so before allocating anything is shown in its own process (tests/kit/linux/decoder).
TEST(PictureSizedOnlyByDecoding, SmallOnesLoad) {
  // Each format is loaded with a limit of 16 on each side, which the 8 × 8 fixtures fit within.
  for (const char* format : {"dds", "j2k", "jp2", "mng", "sgi", "wbmp", "xbm"}) {
    // A failure message names the format that failed.
    SCOPED_TRACE(format);
    ofPixels pixels;
    EXPECT_TRUE(ofLoadPixels(robustnessFixture("pictures/small." + std::string(format)).string(),
                             pixels, 16));
    EXPECT_EQ(pixels.width, 8);
    EXPECT_EQ(pixels.height, 8);
  }
}

TEST(PictureSizedOnlyByDecoding, GiantHeadersAreRefusedUnread) {
  // Under a 16384 limit, each giant header must be refused, with no pixels left behind.
  for (const char* format : {"gif", "sgi", "wbmp"}) {
    SCOPED_TRACE(format);
    ofPixels pixels;
    EXPECT_FALSE(ofLoadPixels(robustnessFixture("pictures/giant." + std::string(format)).string(),
                              pixels, 16384));
    EXPECT_TRUE(pixels.empty());
  }
}

// A PICT's size hides among its drawing commands; one of 670 bytes once took 4 GB to decode.
TEST(PictureSizedOnlyByDecoding, PictIsRefused) {
  ofPixels pixels;
  // A file kept from the fuzzing corpus; the same 16384 limit must refuse it.
  EXPECT_FALSE(ofLoadPixels(
      (sourceTree() / "tests/fuzz/corpus/pixels/regressions/pict-pixmap-of-four-gigabytes")
          .string(),
      pixels, 16384));
}

TEST(PixelLoaderLimit, AppliesToBothSidesAndDefaultsToNone) {
  // The picture is 3 wide and 5 high. A limit of 4 fails on the height and a limit of 2 on the
  // width. A limit of 5 loads, so a side equal to the limit is allowed, and no limit at all loads
  // too.
  const std::string picture = robustnessFixture("pictures/odd-size.png").string();  // 3 x 5
  ofPixels pixels;
  EXPECT_FALSE(ofLoadPixels(picture, pixels, 4));
  EXPECT_TRUE(pixels.empty());
  EXPECT_FALSE(ofLoadPixels(picture, pixels, 2));
  EXPECT_TRUE(ofLoadPixels(picture, pixels, 5));
  EXPECT_TRUE(ofLoadPixels(picture, pixels));
}
}  // namespace
