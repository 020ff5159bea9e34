// Bitmap text: the kit's font painted at the screen's own pixel size, whatever the drawing
// coordinates, one rectangle per stroke of set pixels.
#include <GL/gl.h>

#include <cmath>

#include "ofBitmapFontGlyphs.h"
#include "ofBitmapGlyphRects.h"
#include "ofBlending.h"
#include "ofGlCheck.h"
#include "ofGraphics.h"

namespace {
// Where glRasterPos would put a point, in window pixels (origin bottom-left); false where it
// would make the raster position invalid: outside the view volume.
bool windowPositionOf(double x, double y, double& windowX, double& windowY) {
  GLdouble modelview[16];
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double eye[4];
  for (int row = 0; row < 4; ++row)
    eye[row] = modelview[row] * x + modelview[4 + row] * y + modelview[12 + row];
  double clip[4];
  for (int row = 0; row < 4; ++row) {
    clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] +
                projection[8 + row] * eye[2] + projection[12 + row] * eye[3];
  }
  const double w = clip[3];
  if (!(w > 0) || std::abs(clip[0]) > w || std::abs(clip[1]) > w || std::abs(clip[2]) > w) {
    return false;
  }
  windowX = viewport[0] + (clip[0] / w + 1) * viewport[2] / 2;
  windowY = viewport[1] + (clip[1] / w + 1) * viewport[3] / 2;
  return true;
}
}  // namespace

void ofDrawBitmapString(const std::string& text, float x, float y) {
  // Half a pixel inwards keeps the anchor off a pixel boundary, where rounding could go either way.
  double anchorX = 0;
  double anchorY = 0;
  if (!windowPositionOf(x + 0.5, y - 0.5, anchorX, anchorY)) return;
  const int cellLeft = static_cast<int>(std::floor(anchorX));
  const int cellTop =
      static_cast<int>(std::floor(anchorY)) + ofBitmapFontRowsAboveBaseline;  // window rows grow up

  // The glyphs' rectangles in window pixels, whatever the drawing coordinates: text is never
  // scaled or turned. Rectangles rather than glBitmap: Mesa makes and uploads a new texture for
  // each frame's bitmaps, and a texture bound right after them outlives its deletion.
  GLint matrixMode = GL_MODELVIEW;
  GLint viewport[4];
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  ofBlendingBeforeFill();
  glBegin(GL_QUADS);
  int left = cellLeft;
  for (const char character : text) {
    for (const ofGlyphRect& rect : ofBitmapGlyphRects(static_cast<unsigned char>(character))) {
      const int rectLeft = left + rect.left;
      const int rectRight = left + rect.right;
      const int rectTop = cellTop - rect.top;
      const int rectBottom = cellTop - rect.bottom;
      glVertex2i(rectLeft, rectBottom);
      glVertex2i(rectRight, rectBottom);
      glVertex2i(rectRight, rectTop);
      glVertex2i(rectLeft, rectTop);
    }
    left += ofBitmapFontCellWidth;
  }
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(static_cast<GLenum>(matrixMode));
  ofCheckGlErrors("ofDrawBitmapString");
}
