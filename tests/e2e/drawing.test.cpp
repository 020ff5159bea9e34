// What a frame shows: grey background, the pen, the rat, the count box and the kitties.
#include <FreeImage.h>
#include <gmock/gmock.h>

#include <cmath>

#include "Playthrough.h"

namespace {

using ::testing::AllOf;
using ::testing::Ge;
using ::testing::Le;

// The range is inclusive: between(50, 874) accepts both 50 and 874.
auto between(int low, int high) { return AllOf(Ge(low), Le(high)); }

// With a fully transparent kitty picture the kitties are invisible, so every pixel of the frame
// is known once the pen and the rat are found.
struct RatCase {
  const char* name;
  std::optional<Rgba> picture;  // nullopt: no ratty.png at all
  // The rat's expected screen colour, matched within 1 per channel through near(…, 1).
  Rgb shown;
};

// Makes gtest print a case by its name in failure messages.
void PrintTo(const RatCase& ratCase, std::ostream* out) { *out << ratCase.name; }

class FrameLayers : public Playthrough, public ::testing::WithParamInterface<RatCase> {};

TEST_P(FrameLayers, AreTheRatOverThePenUnderTheCountBoxOnGrey) {
  folder.writePicture("kitty.png", 128, 128, {0, 0, 0, 0});
  // In the nullopt case no ratty.png is written at all.
  if (GetParam().picture) useOpaqueRat(*GetParam().picture);
  useData({"mew.mp3"});
  start();
  const Snapshot frame = window.snapshot();
  const Rgb ratColour = GetParam().shown;

  const std::optional<Box> pen = frame.boundsOf(exactly(penBrown));
  ASSERT_TRUE(pen);
  EXPECT_THAT(pen->left, between(50, 874));
  EXPECT_THAT(pen->top, between(5, 200));
  // The pen may run past the right edge, so its visible width is the smaller of penWidth and the
  // columns left from its left edge.
  EXPECT_EQ(pen->width(), std::min(penWidth, windowWidth - pen->left)) << *pen;
  EXPECT_EQ(pen->height(), penHeight) << *pen;

  const std::optional<Box> rat = frame.boundsOf(near(ratColour, 1));
  ASSERT_TRUE(rat);
  EXPECT_THAT(rat->left, between(50, 974));
  EXPECT_THAT(rat->top, between(564, 664));
  EXPECT_EQ(rat->width(), 50) << *rat;
  EXPECT_EQ(rat->height(), 30) << *rat;

  EXPECT_TRUE(readCountBox(frame)) << "the box should read \"You have N left to herd!\"";
  const std::optional<Box> ink = frame.boundsOf(exactly(textWhite));
  ASSERT_TRUE(ink);
  EXPECT_THAT(ink->left, Ge(30)) << *ink;
  EXPECT_THAT(ink->right, Le(222)) << *ink;
  EXPECT_EQ(ink->top, 21) << *ink;
  EXPECT_EQ(ink->bottom, 30) << *ink;

  // Gives each pixel the colour of the topmost layer covering it: count box, then rat, then pen,
  // then background. Checking in this order asserts the drawing order.
  const auto layerAt = [&](int x, int y) {
    if (countBox.contains(x, y)) {
      return frame.at(x, y) == countBoxColour || frame.at(x, y) == textWhite;
    }
    if (rat->contains(x, y)) return near(ratColour, 1)(frame.at(x, y));
    if (pen->contains(x, y)) return frame.at(x, y) == penBrown;
    return frame.at(x, y) == backgroundGrey;
  };
  int strayPixels = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // Only the first stray pixel is reported; the total comes from the check below.
      if (!layerAt(x, y) && strayPixels++ == 0) {
        ADD_FAILURE() << "first stray pixel " << frame.at(x, y) << " at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(strayPixels, 0);
  EXPECT_EQ(quitWithEscape(), "exit 0");
}

// The third argument names each instance after RatCase::name.
INSTANTIATE_TEST_SUITE_P(Rat, FrameLayers,
                         ::testing::Values(RatCase{"OpaquePictureTintedToTheRatGrey",
                                                   Rgba{255, 102, 0, 255},
                                                   {150, 60, 0}},
                                           RatCase{"MissingPictureShowsThePlainRatGrey",
                                                   std::nullopt, plainRatGrey}),
                         [](const auto& info) { return std::string(info.param.name); });

class KittyLook : public Playthrough {};

TEST_F(KittyLook, WithoutAPictureEveryKittyIsAnOpaqueBlackSquare) {
  useOpaqueRat({255, 102, 0, 255});
  useData({"mew.mp3"});
  start();
  const std::vector<Point> spots = placeKittiesInRow();
  const Snapshot frame = window.snapshot();

  for (const Point& spot : spots) {
    // A 5-pixel margin around each drop spot still finds a kitty that has drifted slightly.
    const Box around{spot.x - 5, spot.y - 5, spot.x + kittySize + 5, spot.y + kittySize + 5};
    const std::optional<Box> square = frame.boundsOf(exactly(kittyBlack), around);
    ASSERT_TRUE(square) << "no kitty at (" << spot.x << ", " << spot.y << ")";
    EXPECT_EQ(square->width(), kittySize) << *square;
    EXPECT_EQ(square->height(), kittySize) << *square;
    // A full count over its bounds proves the square is solid black, not just an outline.
    EXPECT_EQ(frame.count(exactly(kittyBlack), *square), kittySize * kittySize) << *square;
  }
  // Eight kitties' worth of black and no more, so no black pixels lie outside the squares.
  EXPECT_EQ(frame.count(exactly(kittyBlack)), 8 * kittySize * kittySize);
  EXPECT_EQ(quitWithEscape(), "exit 0");
}

// The part of a picture that is fully opaque: its bounds and its number of pixels.
struct OpaquePart {
  Box bounds;
  int pixels = 0;
};

// Loads the PNG and collects its fully opaque pixels. The bounds start inverted (left = width, top
// = height, right = bottom = 0), so the first opaque pixel sets them; a picture with no opaque
// pixel keeps them inverted.
OpaquePart opaquePartOf(const std::filesystem::path& path) {
  FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, path.c_str(), 0);
  const int width = static_cast<int>(FreeImage_GetWidth(bitmap));
  const int height = static_cast<int>(FreeImage_GetHeight(bitmap));
  OpaquePart part{{width, height, 0, 0}, 0};
  for (int row = 0; row < height; ++row) {
    // FreeImage stores scanlines bottom-up, so the picture's top row is scanline height − 1.
    const BYTE* pixel = FreeImage_GetScanLine(bitmap, height - 1 - row);
    // Steps 4 bytes per pixel, which matches a 32-bit bitmap.
    for (int column = 0; column < width; ++column, pixel += 4) {
      if (pixel[FI_RGBA_ALPHA] != 255) continue;
      ++part.pixels;
      // Right and bottom are exclusive: an opaque pixel in column 5 makes right at least 6.
      part.bounds = {std::min(part.bounds.left, column), std::min(part.bounds.top, row),
                     std::max(part.bounds.right, column + 1),
                     std::max(part.bounds.bottom, row + 1)};
    }
  }
  FreeImage_Unload(bitmap);
  return part;
}

TEST_F(KittyLook, EveryKittyIsABlackSilhouetteOfItsPictureStretchedTo100Square) {
  useData({"kitty.png", "mew.mp3"});
  useOpaqueRat({255, 102, 0, 255});
  start();
  const std::vector<Point> spots = placeKittiesInRow();
  const Snapshot frame = window.snapshot();

  // The 128x128 picture is drawn 100x100: its opaque part, scaled, is where the kitty is black.
  const OpaquePart opaque = opaquePartOf(repositoryData("kitty.png"));
  // With kittySize 100, scale is 0.78125, so a 64-pixel opaque width is expected as lround(50.0) =
  // 50.
  const double scale = static_cast<double>(kittySize) / 128;
  const auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
  // Area scales by the square of the scale: for example, 8192 opaque pixels × 0.78125² = 5000.
  const auto expectedArea = static_cast<int>(std::lround(opaque.pixels * scale * scale));
  // Between the drop and the snapshot the kitties drift toward the rat, a few pixels on a slow
  // machine: each is looked for that far around its square, less than half the gap between two.
  const int drift = 6;
  int blackInSpots = 0;
  for (const Point& spot : spots) {
    const Box square{spot.x - drift, spot.y - drift, spot.x + kittySize + drift,
                     spot.y + kittySize + drift};
    const std::optional<Box> silhouette = frame.boundsOf(exactly(kittyBlack), square);
    ASSERT_TRUE(silhouette) << "no kitty at (" << spot.x << ", " << spot.y << ")";
    // Drift moves the silhouette's position, so the offset checks widen their tolerance by drift;
    // width and height keep 3 pixels for rounding in the stretch.
    EXPECT_NEAR(silhouette->left - spot.x, scaled(opaque.bounds.left), 3 + drift) << *silhouette;
    EXPECT_NEAR(silhouette->top - spot.y, scaled(opaque.bounds.top), 3 + drift) << *silhouette;
    EXPECT_NEAR(silhouette->width(), scaled(opaque.bounds.width()), 3) << *silhouette;
    EXPECT_NEAR(silhouette->height(), scaled(opaque.bounds.height()), 3) << *silhouette;
    const int area = frame.count(exactly(kittyBlack), square);
    // The 10% tolerance on area allows for how edge pixels are stretched.
    EXPECT_NEAR(area, expectedArea, expectedArea * 0.1);
    blackInSpots += area;
  }
  // If the black counted in the spots equals the black in the whole frame, there is no black
  // anywhere else.
  EXPECT_EQ(frame.count(exactly(kittyBlack)), blackInSpots) << "black outside the kitties";
  EXPECT_EQ(quitWithEscape(), "exit 0");
}

}  // namespace
