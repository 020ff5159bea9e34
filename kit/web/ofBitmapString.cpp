// Bitmap text on WebGL: the glyphs' strokes as rectangles of whole pixels of the game's window in
// the frame's batch, anchored where the desktop's legacy GL puts them. Drawn at a finer resolution
// each stroke still covers whole canvas pixels, one or more, so the text stays crisp; and the text
// goes to the page too (ofFrameText.h).
#include <cmath>

#include "ofBitmapFontGlyphs.h"
#include "ofBitmapGlyphRects.h"
#include "ofBlending.h"
#include "ofFrameText.h"
#include "ofGraphics.h"
#include "ofWebGlBatch.h"

void ofDrawBitmapString(const std::string& text, float x, float y) {
  // As on the desktop: the anchor half a pixel inwards, rounded in window rows that grow upwards,
  // and no text where the anchor lies outside the window.
  const int height = ofWebGlWorldHeight();
  const double anchorX = x + 0.5;
  const double anchorRow = height - (y - 0.5);
  if (anchorX < 0 || anchorX > ofWebGlWorldWidth() || anchorRow < 0 || anchorRow > height) return;
  const int cellLeft = static_cast<int>(std::floor(anchorX));
  const int cellTop =
      height - static_cast<int>(std::floor(anchorRow)) - ofBitmapFontRowsAboveBaseline;

  ofFrameTextAdd(text);
  ofBlendingBeforeFill();
  int left = cellLeft;
  for (const char character : text) {
    for (const ofGlyphRect& rect : ofBitmapGlyphRects(static_cast<unsigned char>(character))) {
      ofWebGlAddFill(static_cast<float>(left + rect.left), static_cast<float>(cellTop + rect.top),
                     static_cast<float>(left + rect.right),
                     static_cast<float>(cellTop + rect.bottom));
    }
    left += ofBitmapFontCellWidth;
  }
}
