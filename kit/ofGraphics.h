#pragma once
// The window's one drawing context: current colour, filled rectangles, alpha blending, bitmap text,
// and the per-frame screen set-up that makes one unit one pixel with the origin top-left.
#include <string>

// Components 0..255; each is divided by 255 and clamped to 0..1.
void ofSetColor(int red, int green, int blue);
void ofSetColor(int red, int green, int blue, int alpha);
void ofSetColor(int hexColor);  // 0xRRGGBB, opaque

void ofRect(float x, float y, float width, float height);
void ofEnableAlphaBlending();

// Paints the set pixels of each glyph in the current colour; (x, y) is the left end of the
// baseline.
void ofDrawBitmapString(const std::string& text, float x, float y);

// The state every window starts with: blending off, background grey 200, colour opaque white.
void ofSetupGraphicDefaults();

// Viewport, clear to the background colour, then pixel coordinates for a width x height window.
void ofBeginFrame(int width, int height);
