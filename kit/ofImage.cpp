#include "ofImage.h"

#include "ofDataPath.h"

ofImage::ofImage(const ofImage& other) : pixels(other.pixels) { texture.loadData(pixels); }

ofImage& ofImage::operator=(const ofImage& other) {
  if (this == &other) return *this;
  pixels = other.pixels;
  texture.loadData(pixels);
  return *this;
}

bool ofImage::loadImage(const std::string& fileName) {
  // A picture the driver cannot hold as a texture fails whole, before it is decoded: every kitty
  // keeps its own copy of it.
  const bool loaded = ofLoadPixels(ofToDataPath(fileName), pixels, ofTexture::maxSide());
  texture.loadData(pixels);
  return loaded;
}

void ofImage::clear() {
  pixels = ofPixels{};
  texture.clear();
}

void ofImage::draw(float x, float y, float width, float height) const {
  texture.draw(x, y, width, height);
}
