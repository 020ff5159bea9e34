#pragma once
// A picture kept twice: its pixels in memory and a texture made from them for drawing.
// Copies are deep: a copy gets its own pixels and its own texture. The texture is made when it is
// first needed, so the copies a growing vector makes and drops never reach the graphics card.
#include <string>

#include "ofPixels.h"
#include "ofTexture.h"

class ofImage {
 public:
  ofImage() = default;
  ofImage(const ofImage& other);
  ofImage& operator=(const ofImage& other);
  ~ofImage() = default;

  // Reads a file named by the data-folder rule. Silent; on failure the image is left empty.
  bool loadImage(const std::string& fileName);
  void clear();

  // The whole picture stretched over the rectangle and tinted by the current colour; an empty
  // image fills the rectangle in that colour.
  void draw(float x, float y, float width, float height) const;

  float getWidth() const { return static_cast<float>(pixels.width); }
  float getHeight() const { return static_cast<float>(pixels.height); }
  const ofPixels& getPixels() const { return pixels; }
  // Made from the pixels on first use; needs the window's graphics context then.
  const ofTexture& getTextureReference() const;

 private:
  ofPixels pixels;
  mutable ofTexture texture;  // none until first drawn after the pixels last changed
};
