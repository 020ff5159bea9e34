// The picture's copy on the graphics card: each pixel layout uploads as what it holds (rows of odd
// widths included), an empty picture leaves no texture, and a rectangle without a texture is
// filled in the current colour.
#include "ofTexture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "DrawnPixels.h"
#include "GlContext.h"
#include "SourceTree.h"

namespace {
using Bytes = std::vector<unsigned char>;

// The picture as the texture should show it: RGBA, grey spread over the three colours, opaque
// unless the picture has alpha.
Bytes asShown(const ofPixels& pixels) {
  Bytes shown;
  const int size = pixels.bytesPerPixel();
  for (std::size_t at = 0; at < pixels.data.size(); at += static_cast<std::size_t>(size)) {
    const unsigned char* pixel = &pixels.data[at];
    if (size == 1) {
      shown.insert(shown.end(), {pixel[0], pixel[0], pixel[0], 255});
    } else {
      shown.insert(shown.end(), {pixel[0], pixel[1], pixel[2],
                                 static_cast<unsigned char>(size == 4 ? pixel[3] : 255)});
    }
  }
  return shown;
}

Bytes drawnTexture(const ofTexture& texture, int width, int height) {
  return drawnPixels(
      [&] { texture.draw(0, 0, static_cast<float>(width), static_cast<float>(height)); }, width,
      height);
}

struct LayoutCase {
  const char* fixture;  // 3 x 2, every pixel different, so a flip, a swap or a skew shows
  ofImageType type;
};

TEST(ofTexture, EachLayoutUploadsAsItsPixelsThreeWideRowsIncluded) {
  ensureGlContext();
  const LayoutCase cases[] = {
      {"grey8.png", OF_IMAGE_GRAYSCALE},
      {"rgb24.png", OF_IMAGE_COLOR},
      {"palette8.png", OF_IMAGE_COLOR},
      {"rgba32.png", OF_IMAGE_COLOR_ALPHA},
  };
  for (const LayoutCase& layout : cases) {
    SCOPED_TRACE(layout.fixture);
    ofPixels pixels;
    ASSERT_TRUE(ofLoadPixels(imageFixture(layout.fixture), pixels));
    ASSERT_EQ(pixels.type, layout.type);
    ofTexture texture;
    texture.loadData(pixels);
    ASSERT_TRUE(texture.isAllocated());
    EXPECT_EQ(drawnTexture(texture, pixels.width, pixels.height), asShown(pixels));
  }
}

TEST(ofTexture, LoadingAgainReplacesThePicture) {
  ensureGlContext();
  ofPixels first, second;
  ASSERT_TRUE(ofLoadPixels(imageFixture("rgb24.png"), first));
  ASSERT_TRUE(ofLoadPixels(imageFixture("grey8.png"), second));
  ofTexture texture;
  texture.loadData(first);
  texture.loadData(second);
  EXPECT_EQ(drawnTexture(texture, 3, 2), asShown(second));
}

struct EmptyingCase {
  const char* name;
  void (*empty)(ofTexture& texture);
};

TEST(ofTexture, EmptyPixelsOrAClearLeaveNoTextureAndARectangleInTheCurrentColour) {
  ensureGlContext();
  const EmptyingCase cases[] = {
      {"empty pixels", [](ofTexture& texture) { texture.loadData(ofPixels{}); }},
      {"clear", [](ofTexture& texture) { texture.clear(); }},
      {"clear twice",
       [](ofTexture& texture) {
         texture.clear();
         texture.clear();
       }},
  };
  for (const EmptyingCase& emptying : cases) {
    SCOPED_TRACE(emptying.name);
    ofPixels pixels;
    ASSERT_TRUE(ofLoadPixels(imageFixture("rgb24.png"), pixels));
    ofTexture texture;
    texture.loadData(pixels);
    emptying.empty(texture);
    EXPECT_FALSE(texture.isAllocated());
    EXPECT_EQ(drawnTexture(texture, 2, 2), Bytes(16, 255));  // 2x2 opaque white
  }
}

TEST(ofTexture, TheLongestSideIsTheDriversWithAContextAndUnboundedWithout) {
  EXPECT_EQ(ofTexture::maxSide(), std::numeric_limits<int>::max()) << "no context yet";
  ensureGlContext();
  EXPECT_GT(ofTexture::maxSide(), 0);
  EXPECT_LT(ofTexture::maxSide(), std::numeric_limits<int>::max());
}
}  // namespace
