/*
 * Draws on the test's GL context and reads the top-left region back as RGBA bytes, top row first.
 */
#include "DrawnPixels.h"

#include <GL/gl.h>

#include <cstddef>

#include "GlContext.h"
#include "ofGraphics.h"

std::vector<unsigned char> drawnPixels(const std::function<void()>& draw, int width, int height) {
  ofSetupGraphicDefaults();
  ofBeginFrame(glContextSize, glContextSize);
  draw();
  glFinish();
  const std::ptrdiff_t rowBytes = std::ptrdiff_t{width} * 4;
  std::vector<unsigned char> bottomFirst(static_cast<std::size_t>(rowBytes * height));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom, so the top-left region starts at row glContextSize - height;
  // the loop below then reverses the row order.
  glReadPixels(0, glContextSize - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
               bottomFirst.data());
  std::vector<unsigned char> topFirst;
  for (int row = height - 1; row >= 0; --row) {
    const auto begin = bottomFirst.begin() + row * rowBytes;
    topFirst.insert(topFirst.end(), begin, begin + rowBytes);
  }
  return topFirst;
}
