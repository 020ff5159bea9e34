// The kitty's own picture: its recorded size, and how copies and the kitty list carry it.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "GlContext.h"
#include "VectorMatchers.h"
#include "kitty/particle.h"
#include "ofGraphics.h"

namespace {

using Colour = std::array<int, 3>;

// The two colours differ in every channel, so a read-back pixel tells which picture a texture
// holds.
constexpr Colour kittyColour{200, 40, 120};
constexpr Colour otherColour{30, 160, 90};

Rgba opaque(Colour colour) {
  return {static_cast<std::uint8_t>(colour[0]), static_cast<std::uint8_t>(colour[1]),
          static_cast<std::uint8_t>(colour[2]), 255};
}

// What a kitty's texture shows: its picture drawn untinted over the whole window, read back from
// the middle. A texture that is gone leaves the untinted white.
Colour colourShownBy(const particle& kitty) {
  ofBeginFrame(glContextSize, glContextSize);
  // White leaves the texture untinted, so the pixel read back is the picture's own colour.
  ofSetColor(255, 255, 255);
  kitty.image.draw(0, 0, 100, 100);
  std::array<GLubyte, 3> rgb{};
  glReadPixels(glContextSize / 2, glContextSize / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return {rgb[0], rgb[1], rgb[2]};
}

// Runs each test in a fresh folder whose data/kitty.png is a 64 x 48 picture.
class ParticlePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureGlContext();
    folder.writePicture("kitty.png", 64, 48, opaque(kittyColour));
    folder.writePicture("other.png", 32, 16, opaque(otherColour));
    // The working directory moves into the folder only after both pictures are written, so every
    // particle the test constructs finds them.
    inside.emplace(folder.root());
  }
  void TearDown() override {
    glFinish();  // Mesa's software renderer crashes at exit on drawing still queued then
    // Leaves the folder before the DataFolder member goes away.
    inside.reset();
  }

  DataFolder folder{DataFolder::Contents::nothing};
  std::optional<WorkingDirectory> inside;
};

TEST_F(ParticlePicture, DrawingRecordsThePicturesOwnSize) {
  particle kitty;
  kitty.place(10, 20, 0, 0);
  // The size is recorded only by drawing, so it stays zero until then.
  EXPECT_EQ(kitty.drawnWidth, 0);
  EXPECT_EQ(kitty.drawnHeight, 0);

  ofBeginFrame(glContextSize, glContextSize);
  kitty.draw();

  // Drawing records the picture's 64 x 48 size.
  EXPECT_EQ(kitty.drawnWidth, 64);
  EXPECT_EQ(kitty.drawnHeight, 48);
  EXPECT_EQ(colourShownBy(kitty), kittyColour);
}

TEST_F(ParticlePicture, ACopyHasEveryMemberAndAPictureOfItsOwn) {
  auto original = std::make_unique<particle>();
  original->place(1, 2, 3, 4);
  original->force.set(5, 6);
  original->herded = true;
  original->drawnWidth = 7;
  original->drawnHeight = 8;
  original->damping = 0.02f;

  particle constructed(*original);
  particle assigned;
  // The assigned kitty holds the other picture first, so the assignment has to replace that
  // picture rather than keep it.
  assigned.image.loadImage("other.png");
  assigned = *original;

  for (const particle* copy : {&constructed, &assigned}) {
    EXPECT_THAT(copy->position, VectorEq(1.0f, 2.0f));
    EXPECT_THAT(copy->velocity, VectorEq(3.0f, 4.0f));
    EXPECT_THAT(copy->force, VectorEq(5.0f, 6.0f));
    EXPECT_TRUE(copy->herded);
    EXPECT_EQ(copy->drawnWidth, 7);
    EXPECT_EQ(copy->drawnHeight, 8);
    EXPECT_EQ(copy->damping, 0.02f);
    EXPECT_EQ(copy->image.getWidth(), 64);
    EXPECT_EQ(copy->image.getHeight(), 48);
    // Equal bytes in separate storage: each copy has pixels of its own.
    EXPECT_EQ(copy->image.getPixels().data, original->image.getPixels().data);
    EXPECT_NE(copy->image.getPixels().data.data(), original->image.getPixels().data.data());
  }

  // Each copy's texture outlives the original's.
  original.reset();
  // With the original destroyed, both copies still draw the kitty's colour, so their textures do
  // not depend on the original's.
  EXPECT_EQ(colourShownBy(constructed), kittyColour);
  EXPECT_EQ(colourShownBy(assigned), kittyColour);
}

TEST_F(ParticlePicture, ErasingTheFirstOfEightMovesTheSecondToTheFrontWhole) {
  std::vector<particle> kitties(8);
  for (int i = 0; i < 8; ++i) kitties[i].place(10.0f * i, 20.0f * i, 0, 0);
  particle& second = kitties[1];
  // Only the second kitty gets the other picture and distinct values, so after the erase they must
  // all arrive together at the front.
  second.image.loadImage("other.png");
  second.place(11, 22, 0.5f, -0.25f);
  second.force.set(0.125f, 0.375f);
  second.herded = true;
  second.damping = 0.03f;
  second.drawnWidth = 32;
  second.drawnHeight = 16;

  kitties.erase(kitties.begin());

  ASSERT_EQ(kitties.size(), 7u);
  const particle& first = kitties.front();
  EXPECT_THAT(first.position, VectorEq(11.0f, 22.0f));
  EXPECT_THAT(first.velocity, VectorEq(0.5f, -0.25f));
  EXPECT_THAT(first.force, VectorEq(0.125f, 0.375f));
  EXPECT_TRUE(first.herded);
  EXPECT_EQ(first.damping, 0.03f);
  EXPECT_EQ(first.drawnWidth, 32);
  EXPECT_EQ(first.drawnHeight, 16);
  EXPECT_EQ(first.image.getWidth(), 32);
  EXPECT_EQ(first.image.getHeight(), 16);
  EXPECT_EQ(colourShownBy(first), otherColour);
  for (int i = 1; i < 7; ++i) {
    // After the erase, kitties[i] is the kitty that stood at i + 1, with its position and its own
    // picture.
    EXPECT_THAT(kitties[i].position, VectorEq(10.0f * (i + 1), 20.0f * (i + 1))) << i;
    EXPECT_EQ(colourShownBy(kitties[i]), kittyColour) << i;
  }
}

}  // namespace
