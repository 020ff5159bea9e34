#pragma once
// A picture's copy on the graphics card. Needs the window's graphics context for everything but
// an empty texture's destruction.
#include "ofPixels.h"

class ofTexture {
 public:
  ofTexture() = default;
  ~ofTexture();
  ofTexture(const ofTexture&) = delete;
  ofTexture& operator=(const ofTexture&) = delete;

  // Replaces the texture with one made from `pixels`; empty pixels leave no texture.
  void loadData(const ofPixels& pixels);
  void clear();
  bool isAllocated() const { return textureId != 0; }

  // The longest side the graphics driver can hold; the largest int when no context is current.
  static int maxSide();

  // Stretched over (x, y)..(x + width, y + height), top row along y, tinted by the current colour.
  // Without a texture the rectangle is filled in the current colour.
  void draw(float x, float y, float width, float height) const;

 private:
  unsigned int textureId = 0;
};
