/*
 * Owns one GL texture built from pixels and draws it as a quad. A texture id of 0 means there is
 * none, and drawing then fills a plain rectangle in the current colour instead. Loading first
 * clears any earlier texture, and whether the quad blends follows the shared blending state.
 */
#include "ofTexture.h"

#include <GL/gl.h>

#include <limits>

#include "ofBlending.h"
#include "ofGlCheck.h"

namespace {
GLenum glFormatOf(ofImageType type) {
  switch (type) {
    case OF_IMAGE_GRAYSCALE: return GL_LUMINANCE;
    case OF_IMAGE_COLOR: return GL_RGB;
    case OF_IMAGE_COLOR_ALPHA: return GL_RGBA;
  }
  // Reached only for a value outside the three listed types; such pixels are uploaded as RGB.
  return GL_RGB;
}
}  // namespace

ofTexture::~ofTexture() { clear(); }

void ofTexture::loadData(const ofPixels& pixels) {
  clear();
  // Empty pixels leave the texture cleared, so a later draw fills a rectangle instead.
  if (pixels.empty()) return;
  const GLenum format = glFormatOf(pixels.type);
  glGenTextures(1, &textureId);
  glBindTexture(GL_TEXTURE_2D, textureId);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of odd widths are tightly packed
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), pixels.width, pixels.height, 0, format,
               GL_UNSIGNED_BYTE, pixels.data.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  ofCheckGlErrors("ofTexture::loadData");
}

int ofTexture::maxSide() {
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  // A query that gives no positive size is treated as no limit, so the largest int is returned.
  return side > 0 ? side : std::numeric_limits<int>::max();
}

void ofTexture::clear() {
  if (textureId == 0) return;
  glDeleteTextures(1, &textureId);
  textureId = 0;
  ofCheckGlErrors("ofTexture::clear");
}

void ofTexture::draw(float x, float y, float width, float height) const {
  if (textureId == 0) {
    ofBlendingBeforeFill();
    glRectf(x, y, x + width, y + height);
    return;
  }
  ofBlendingBeforePicture();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, textureId);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x, y);
  glTexCoord2f(1, 0);
  glVertex2f(x + width, y);
  glTexCoord2f(1, 1);
  glVertex2f(x + width, y + height);
  glTexCoord2f(0, 1);
  glVertex2f(x, y + height);
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  ofCheckGlErrors("ofTexture::draw");
}
