// Blending is switched on in the driver only where it can change a pixel: fills in an opaque
// colour replace what is under them, see-through ones still mix with it.
#include "ofBlending.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "GlContext.h"
#include "Snapshot.h"
#include "ofGraphics.h"

namespace {
constexpr int windowSize = 64;  // GlContext's window
constexpr int grey = 200;       // the background

Rgb pixelAt(int x, int y) {
  std::array<unsigned char, 4> pixel{};
  glReadPixels(x, windowSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return {pixel[0], pixel[1], pixel[2]};
}

std::uint8_t mixed(int source, int alpha, int destination) {
  return static_cast<std::uint8_t>((source * alpha + destination * (255 - alpha) + 127) / 255);
}

struct FillCase {
  const char* name;
  bool blending;
  int alphaBefore;  // a fill drawn first elsewhere, to leave the driver's state behind
  int alpha;        // of the red fill looked at, drawn over the grey background
  Rgb expected;
};

TEST(ofBlending, OpaqueFillsReplaceAndSeeThroughFillsMixOnlyWhileBlendingIsOn) {
  ensureGlContext();
  const FillCase cases[] = {
      {"opaque, blending on", true, 128, 255, {255, 0, 0}},
      {"see-through after opaque, blending on",
       true,
       255,
       128,
       {mixed(255, 128, grey), mixed(0, 128, grey), mixed(0, 128, grey)}},
      {"see-through after see-through, blending on",
       true,
       64,
       128,
       {mixed(255, 128, grey), mixed(0, 128, grey), mixed(0, 128, grey)}},
      {"see-through, blending off", false, 255, 128, {255, 0, 0}},
  };
  for (const FillCase& c : cases) {
    ofSetupGraphicDefaults();
    ofBeginFrame(windowSize, windowSize);
    if (c.blending) ofEnableAlphaBlending();
    ofSetColor(0, 0, 255, c.alphaBefore);
    ofRect(40, 40, 10, 10);
    ofSetColor(255, 0, 0, c.alpha);
    ofRect(0, 0, 20, 20);
    const Rgb drawn = pixelAt(10, 10);
    EXPECT_TRUE(near(c.expected, 1)(drawn)) << c.name << ": " << drawn;
  }
}

}  // namespace
