#pragma once
// The set pixels of each glyph of the kit's font as rectangles, made once per glyph: runs of set
// pixels in a row, grown downwards where the next row repeats them, so a stroke is one rectangle.
#include <vector>

// Columns [left, right) and rows [top, bottom) in cell pixels from the cell's top-left corner.
struct ofGlyphRect {
  int left, top, right, bottom;
};

const std::vector<ofGlyphRect>& ofBitmapGlyphRects(unsigned char code);
