#include "ofImage.h"

#include "ofDataPath.h"

ofImage::ofImage(const ofImage& other)
    : pixels(other.pixels), textureIsCurrent(other.pixels.empty()) {}

ofImage& ofImage::operator=(const ofImage& other) {
  if (this == &other) return *this;
  pixels = other.pixels;
  replacedPixels();
  return *this;
}

bool ofImage::loadImage(const std::string& fileName) {
  // A picture the driver cannot hold as a texture fails whole, before it is decoded: every kitty
  // keeps its own copy of it.
  const bool loaded = ofLoadPixels(ofToDataPath(fileName), pixels, ofTexture::maxSide());
  replacedPixels();
  return loaded;
}

void ofImage::clear() {
  pixels = ofPixels{};
  replacedPixels();
}

void ofImage::draw(float x, float y, float width, float height) const {
  getTextureReference().draw(x, y, width, height);
}

const ofTexture& ofImage::getTextureReference() const {
  if (!textureIsCurrent) {
    texture.loadData(pixels);
    textureIsCurrent = true;
  }
  return texture;
}

void ofImage::replacedPixels() {
  texture.clear();
  textureIsCurrent = pixels.empty();
}
