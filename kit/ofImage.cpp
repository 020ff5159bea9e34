#include "ofImage.h"

#include "ofDataPath.h"

ofImage::ofImage(const ofImage& other) : pixels(other.pixels) {}

ofImage& ofImage::operator=(const ofImage& other) {
  if (this == &other) return *this;
  pixels = other.pixels;
  texture.clear();
  return *this;
}

bool ofImage::loadImage(const std::string& fileName) {
  // A picture the driver cannot hold as a texture fails whole, before it is decoded: every kitty
  // keeps its own copy of it.
  const bool loaded = ofLoadPixels(ofToDataPath(fileName), pixels, ofTexture::maxSide());
  texture.clear();
  return loaded;
}

void ofImage::clear() {
  pixels = ofPixels{};
  texture.clear();
}

void ofImage::draw(float x, float y, float width, float height) const {
  getTextureReference().draw(x, y, width, height);
}

const ofTexture& ofImage::getTextureReference() const {
  // Empty pixels make no texture, so they are never uploaded either.
  if (!texture.isAllocated() && !pixels.empty()) texture.loadData(pixels);
  return texture;
}
