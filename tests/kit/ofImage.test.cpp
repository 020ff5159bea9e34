/*
 * Checks ofImage against a real GL context: loading, resolving names against the data folder,
 * drawing, copying and emptying. drawnImage renders an image into a rectangle of a given size and
 * reads the bytes back. The tests compare those bytes with the decoded pixels or with a drawing
 * made earlier.
 */
#include "ofImage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "DrawnPixels.h"
#include "GlContext.h"
#include "OutputCapture.h"
#include "ofGraphics.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Each bad file is loaded over a good picture. The failed load must therefore also drop the old
// picture, leaving size 0, no pixels and no texture, and print nothing on either stream.
TEST(ofImage, UnreadableFilesLeaveAnEmptyImageAndPrintNothing) {
  ensureGlContext();
  for (const char* file : {"no-such-picture.png", "empty.png", "noise.png", "truncated.png"}) {
    ofImage image;
    ASSERT_TRUE(image.loadImage(imageFixture("rgba32.png")));
    OutputCapture standardOutput(STDOUT_FILENO);
    OutputCapture standardError(STDERR_FILENO);
    EXPECT_FALSE(image.loadImage(imageFixture(file))) << file;
    EXPECT_EQ(standardError.finish(), "") << file;
    EXPECT_EQ(standardOutput.finish(), "") << file;
    EXPECT_EQ(image.getWidth(), 0) << file;
    EXPECT_EQ(image.getHeight(), 0) << file;
    EXPECT_TRUE(image.getPixels().empty()) << file;
    EXPECT_FALSE(image.getTextureReference().isAllocated()) << file;
  }
}

// A bare name is looked up under data/, and a name that already starts with data/ is not given the
// prefix a second time.
TEST(ofImage, ReadsRelativeNamesFromTheDataFolder) {
  ensureGlContext();
  DataFolder game(DataFolder::Contents::nothing);
  game.replace("picture.png", imageFixture("rgb24.png"));
  WorkingDirectory inGame(game.root());
  ofImage image;
  EXPECT_TRUE(image.loadImage("picture.png"));
  EXPECT_EQ(image.getWidth(), 3);
  EXPECT_TRUE(image.loadImage("data/picture.png"));
  EXPECT_EQ(image.getWidth(), 3);
}

Bytes drawnImage(const ofImage& image, int width, int height) {
  return drawnPixels(
      [&] { image.draw(0, 0, static_cast<float>(width), static_cast<float>(height)); }, width,
      height);
}

// The drawn 3x2 bytes must equal the decoded pixels row for row, so the picture is not drawn
// flipped.
TEST(ofImage, DrawsThePictureUpright) {
  ensureGlContext();
  ofImage image;
  ASSERT_TRUE(image.loadImage(imageFixture("rgba32.png")));
  EXPECT_EQ(drawnImage(image, 3, 2), image.getPixels().data);
}

TEST(ofImage, AnEmptyImageFillsItsRectangleInTheCurrentColour) {
  ensureGlContext();
  const ofImage empty;
  EXPECT_EQ(drawnImage(empty, 2, 2), Bytes(16, 255));  // 2x2 opaque white
}

struct CopyCase {
  const char* name;
  std::unique_ptr<ofImage> (*copy)(const ofImage& source);
};

// In the assignment case the target first holds a grey8 picture, so size, type and data must all
// be replaced. Clearing the source afterwards shows that the copy draws from its own texture.
TEST(ofImage, CopiesOwnTheirPixelsAndTexture) {
  ensureGlContext();
  const CopyCase cases[] = {
      {"construction", [](const ofImage& source) { return std::make_unique<ofImage>(source); }},
      {"assignment over another picture",
       [](const ofImage& source) {
         auto target = std::make_unique<ofImage>();
         EXPECT_TRUE(target->loadImage(imageFixture("grey8.png")));
         *target = source;
         return target;
       }},
  };
  for (const CopyCase& c : cases) {
    ofImage source;
    ASSERT_TRUE(source.loadImage(imageFixture("rgba32.png")));
    // This drawing of the source is taken before any copy is made, to serve as the reference.
    const Bytes picture = drawnImage(source, 3, 2);

    const std::unique_ptr<ofImage> target = c.copy(source);
    EXPECT_EQ(target->getWidth(), 3) << c.name;
    EXPECT_EQ(target->getHeight(), 2) << c.name;
    EXPECT_EQ(target->getPixels().type, OF_IMAGE_COLOR_ALPHA) << c.name;
    EXPECT_EQ(target->getPixels().data, source.getPixels().data) << c.name;

    // With the source gone, the copy still draws the picture from a texture of its own.
    source.clear();
    ASSERT_TRUE(target->getTextureReference().isAllocated()) << c.name;
    EXPECT_EQ(drawnImage(*target, 3, 2), picture) << c.name;
  }
}

struct EmptyingCase {
  const char* name;
  void (*empty)(ofImage& image);
};

// Both ways of emptying an image must leave no size, no pixels and no texture.
TEST(ofImage, AssigningAnEmptyImageOrClearingFreesPixelsAndTexture) {
  ensureGlContext();
  const EmptyingCase cases[] = {
      {"assigned an empty image", [](ofImage& image) { image = ofImage{}; }},
      {"cleared", [](ofImage& image) { image.clear(); }},
  };
  for (const EmptyingCase& c : cases) {
    ofImage image;
    ASSERT_TRUE(image.loadImage(imageFixture("rgba32.png")));
    c.empty(image);
    EXPECT_EQ(image.getWidth(), 0) << c.name;
    EXPECT_EQ(image.getHeight(), 0) << c.name;
    EXPECT_TRUE(image.getPixels().empty()) << c.name;
    EXPECT_FALSE(image.getTextureReference().isAllocated()) << c.name;
  }
}

}  // namespace
