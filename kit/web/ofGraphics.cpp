// The drawing context on WebGL: the colour and the rectangles go to the frame's batch
// (ofWebGlBatch.h); only the clear is done at once. One unit is one pixel of the game's window (its
// world), origin top-left, however many of the canvas's pixels it covers (ofCanvasResolution.h).
#include "ofGraphics.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "ofBlending.h"
#include "ofCanvasResolution.h"
#include "ofWebGlBatch.h"

namespace {
constexpr float backgroundGrey = 200 / 255.0f;

unsigned char byteComponent(int component) {
  return static_cast<unsigned char>(std::clamp(component, 0, 255));
}
}  // namespace

void ofSetColor(int red, int green, int blue) { ofSetColor(red, green, blue, 255); }

void ofSetColor(int red, int green, int blue, int alpha) {
  ofWebGlSetColour(byteComponent(red), byteComponent(green), byteComponent(blue),
                   byteComponent(alpha));
  ofBlendingSetColourOpaque(byteComponent(alpha) == 255);
}

void ofSetColor(int hexColor) {
  ofSetColor((hexColor >> 16) & 0xff, (hexColor >> 8) & 0xff, hexColor & 0xff);
}

void ofRect(float x, float y, float width, float height) {
  ofBlendingBeforeFill();
  ofWebGlAddFill(x, y, x + width, y + height);
}

void ofEnableAlphaBlending() { ofBlendingRequest(); }

void ofSetupGraphicDefaults() {
  ofWebGlSetup();
  ofBlendingReset();
  glClearColor(backgroundGrey, backgroundGrey, backgroundGrey, 1.0f);
  ofSetColor(255, 255, 255, 255);
}

// The world's `width` x `height`, drawn over the whole backing store, whatever its resolution.
void ofBeginFrame(int width, int height) {
  ofCanvasFitResolution(width, std::max(height, 1));
  glViewport(0, 0, ofCanvasBackingWidth(), ofCanvasBackingHeight());
  ofWebGlSetWorldSize(width, std::max(height, 1));
  glClear(GL_COLOR_BUFFER_BIT);
}
