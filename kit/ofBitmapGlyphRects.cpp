/*
 * Builds every glyph's rectangles on the first request and keeps all 256 lists for the life of the
 * program.
 */
#include "ofBitmapGlyphRects.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ofBitmapFontGlyphs.h"

namespace {
// Column 0 is bit 7, so column c is bit 7 - c.
bool inked(std::uint8_t row, int column) {
  return (row >> (ofBitmapFontCellWidth - 1 - column)) & 1;
}

std::vector<ofGlyphRect> rectsOf(const ofBitmapGlyph& glyph) {
  std::vector<ofGlyphRect> rects;
  for (int row = 0; row < ofBitmapFontCellHeight; ++row) {
    for (int column = 0; column < ofBitmapFontCellWidth; ++column) {
      if (!inked(glyph[row], column)) continue;
      const int start = column;
      while (column < ofBitmapFontCellWidth && inked(glyph[row], column)) ++column;
      // A run extends a rectangle only if that rectangle ends on the row just above with the same
      // columns. For example, ink in columns 3 and 4 on rows 2 and 3 first pushes {3,2,5,3}, then
      // raises its bottom to 4.
      const auto above = std::find_if(rects.begin(), rects.end(), [&](const ofGlyphRect& rect) {
        return rect.bottom == row && rect.left == start && rect.right == column;
      });
      if (above != rects.end()) {
        above->bottom = row + 1;
      } else {
        rects.push_back({start, row, column, row + 1});
      }
    }
  }
  return rects;
}
}  // namespace

const std::vector<ofGlyphRect>& ofBitmapGlyphRects(unsigned char code) {
  static const auto all = [] {
    std::array<std::vector<ofGlyphRect>, 256> rects;
    // Codes outside 32..126 get the space's blank glyph, so their lists are empty.
    for (int each = 0; each < 256; ++each) rects[each] = rectsOf(ofBitmapFontGlyph(each));
    return rects;
  }();
  return all[code];
}
