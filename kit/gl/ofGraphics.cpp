/*
 * Sets the colour, draws filled rectangles and prepares each frame with a perspective camera
 * placed so that one unit is one window pixel at z = 0, with the origin at the top-left and y
 * growing down. Setting a colour tells the blending state whether its alpha is below full, which
 * decides whether a later rectangle fill blends.
 */
#include "ofGraphics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ofBlending.h"
#include "ofGlCheck.h"

namespace {
struct Rgba {
  float red, green, blue, alpha;
};

constexpr Rgba background{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};

// Maps 0–255 to 0–1 and clamps anything outside: 300 gives 1 and -5 gives 0.
float unitComponent(int component) { return std::clamp(component / 255.0f, 0.0f, 1.0f); }
}  // namespace

void ofSetColor(int red, int green, int blue) { ofSetColor(red, green, blue, 255); }

void ofSetColor(int red, int green, int blue, int alpha) {
  glColor4f(unitComponent(red), unitComponent(green), unitComponent(blue), unitComponent(alpha));
  // Alpha is compared after clamping, so 255 or more counts as opaque and fills then skip
  // blending.
  ofBlendingSetColourOpaque(unitComponent(alpha) == 1.0f);
}

void ofSetColor(int hexColor) {
  ofSetColor((hexColor >> 16) & 0xff, (hexColor >> 8) & 0xff, hexColor & 0xff);
}

void ofRect(float x, float y, float width, float height) {
  ofBlendingBeforeFill();
  glRectf(x, y, x + width, y + height);
}

void ofEnableAlphaBlending() {
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ofBlendingRequest();
  ofCheckGlErrors("ofEnableAlphaBlending");
}

void ofSetupGraphicDefaults() {
  ofBlendingReset();
  glDisable(GL_DEPTH_TEST);
  ofSetColor(255, 255, 255, 255);
  ofCheckGlErrors("ofSetupGraphicDefaults");
}

void ofBeginFrame(int width, int height) {
  glViewport(0, 0, width, std::max(height, 1));
  glClearColor(background.red, background.green, background.blue, background.alpha);
  // Only the colour: the kit never turns depth testing on, so nothing reads the depth buffer.
  glClear(GL_COLOR_BUFFER_BIT);

  const double halfWidth = width / 2.0;
  const double halfHeight = height / 2.0;
  const double fieldOfView = 60.0;
  // The distance at which a 60-degree vertical field spans exactly the window height: for a height
  // of 600 it is 300 / tan 30° ≈ 519.6, so the plane z = 0 shows one unit per pixel.
  const double eyeDistance = halfHeight / std::tan(fieldOfView / 2.0 * std::numbers::pi / 180.0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fieldOfView, static_cast<double>(width) / height, eyeDistance / 10.0,
                 eyeDistance * 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(halfWidth, halfHeight, eyeDistance, halfWidth, halfHeight, 0, 0, 1, 0);
  // Flip y so that the origin is the top-left corner and y grows downward.
  glScalef(1, -1, 1);
  glTranslatef(0, -height, 0);
  ofCheckGlErrors("ofBeginFrame");
}
