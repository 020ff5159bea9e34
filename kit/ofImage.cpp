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
  const bool loaded = ofLoadPixels(ofToDataPath(fileName), pixels);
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
