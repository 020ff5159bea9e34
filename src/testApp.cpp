/*
 * Runs the kitty-herding game. Each update gathers the forces on every kitty: a push away from the
 * cursor, a pull toward the rat, and a push or pull from each other kitty. It then steps them.
 * Each draw tests the kitties against the pen before drawing them, so the test uses picture sizes
 * recorded by the previous frame's draw, which are zero on the first frame. Space scatters the
 * kitties and r switches the kitties between repelling and attracting each other.
 */
#include "testApp.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kittyCount = 8;

constexpr float cursorRadius = 100, cursorStrength = 0.5f;
// A radius of 2000 reaches across the whole window, so the rat's pull is weakest far away but
// never cut off inside it.
constexpr float ratRadius = 2000, ratStrength = 0.005f;
constexpr float repelRadius = 100, repelStrength = 0.3f;
constexpr float attractRadius = 50, attractStrength = 0.003f;

constexpr float ratWidth = 50, ratHeight = 30;

constexpr int scatterKey = ' ';
constexpr int toggleKey = 'r';

// Strictly inside: a point on an edge is outside.
bool inside(double value, float low, float high) { return low < value && value < high; }
}  // namespace

void testApp::onSetup() {
  mewSound.loadSound("mew.mp3", false);
  ofSetVerticalSync(true);
  ofSetFrameRate(60);

  penX = ofRandom(50, static_cast<float>(ofGetWidth() - 150));
  penY = ofRandom(5, 200);
  penWidth = 300;
  penHeight = 250;

  ratImage.loadImage("ratty.png");
  ratX = ofRandom(50, static_cast<float>(ofGetWidth() - 50));
  ratY = ofRandom(static_cast<float>(ofGetHeight() - 100), static_cast<float>(ofGetHeight() - 200));

  herdedCount = 0;
  for (int i = 0; i < kittyCount; ++i) {
    particle kitty;
    const float x = ofRandom(200, 1000);
    const float y = ofRandom(100, 1000);
    kitty.place(x, y, 0, 0);
    // Each kitty gets a damping from 0.01 to 0.05 in place of the default 0.08, so kitties settle
    // at different speeds.
    kitty.damping = ofRandom(0.01f, 0.05f);
    kitties.push_back(kitty);
  }
  repelMode = true;
}

void testApp::onUpdate() {
  for (particle& kitty : kitties) {
    kitty.resetForce();
    kitty.repelFromPoint(static_cast<float>(cursorX), static_cast<float>(cursorY), cursorRadius,
                         cursorStrength);
    kitty.attractToPoint(ratX, ratY, ratRadius, ratStrength);
  }
  // Using k < j visits each pair once, 28 pairs for 8 kitties, and each call gives the two kitties
  // equal and opposite pushes.
  for (std::size_t j = 0; j < kitties.size(); ++j) {
    for (std::size_t k = 0; k < j; ++k) {
      if (repelMode) {
        kitties[j].repelPair(kitties[k], repelRadius, repelStrength);
      } else {
        kitties[j].attractPair(kitties[k], attractRadius, attractStrength);
      }
    }
  }
  // Damping goes in last, working against the velocity from before this step.
  for (particle& kitty : kitties) {
    kitty.applyDamping();
    kitty.step();
  }
  for (const particle& kitty : kitties) {
    // Plays the mew once per herded kitty on every update.
    if (kitty.herded) mewSound.play();
  }
}

void testApp::onDraw() {
  drawPenAndCheckHerd(penX, penY, penWidth, penHeight);
  drawRat(ratX, ratY);
  countHerded();
  ofEnableAlphaBlending();
  ofSetColor(0x000000);
  for (particle& kitty : kitties) kitty.draw();
}

void testApp::drawPenAndCheckHerd(float x, float y, float w, float h) {
  ofSetColor(150, 80, 50);
  ofRect(x, y, w, h);

  const float right = x + w;
  const float bottom = y + h;
  for (particle& kitty : kitties) {
    const float px = kitty.position.x;
    const float py = kitty.position.y;
    // A corner outside the pen clears the flag, and a corner and middle both inside set it.
    if (!inside(px, x, right) || !inside(py, y, bottom)) {
      kitty.herded = false;
      continue;
    }
    // The middle of the picture, in double precision; while it is outside the flag stays as it was.
    const double cx = px + kitty.drawnWidth * 0.5;
    const double cy = py + kitty.drawnHeight * 0.5;
    if (inside(cx, x, right) && inside(cy, y, bottom)) kitty.herded = true;
  }
}

void testApp::countHerded() {
  herdedCount = 0;
  for (const particle& kitty : kitties) {
    if (kitty.herded) ++herdedCount;
    // Prints the running count once per kitty.
    std::printf("%i \n", herdedCount);
  }
  const int left = static_cast<int>(kitties.size()) - herdedCount;

  ofSetColor(40, 40, 0);
  ofRect(5, 5, 220, 50);
  ofSetColor(255, 255, 255);
  ofDrawBitmapString(herdCountText(left), 30, 30);
}

// A free function, which countHerded uses for the counter's text.
std::string herdCountText(int left) { return "You have " + ofToString(left) + " left to herd!"; }

void testApp::drawRat(float x, float y) {
  ofSetColor(150, 150, 150);
  ratImage.draw(x, y, ratWidth, ratHeight);
}

void testApp::onKeyDown(int key) {
  if (key == scatterKey) {
    for (particle& kitty : kitties) {
      // y before x on purpose: both come from the one random sequence, so swapping the two lines
      // would land every kitty of a scatter somewhere else.
      const float y = ofRandom(0, static_cast<float>(ofGetHeight()));
      const float x = ofRandom(0, static_cast<float>(ofGetWidth()));
      kitty.place(x, y, 0, 0);
    }
  } else if (key == toggleKey) {
    repelMode = !repelMode;
  }
}

void testApp::onMouseDragged(int x, int y, int /*button*/) {
  // Dragging replaces the oldest kitty with a new one at the pointer, so the count stays the same.
  // The new kitty has the default damping and a picture size of 0 until it is drawn.
  kitties.erase(kitties.begin());
  particle kitty;
  kitty.place(static_cast<float>(x), static_cast<float>(y), 0, 0);
  kitties.push_back(kitty);
}

void testApp::onKeyUp(int /*key*/) {}
void testApp::onMouseMoved(int /*x*/, int /*y*/) {}
void testApp::onMouseDown(int /*x*/, int /*y*/, int /*button*/) {}
void testApp::onMouseUp() {}
