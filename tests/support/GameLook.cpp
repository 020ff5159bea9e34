/*
 * Reads the number in the count box by comparing the white pixels in the text cells with the ink
 * that the kit's bitmap font would lay down for each candidate text.
 */
#include "GameLook.h"

#include <string>
#include <vector>

#include "ofBitmapFontGlyphs.h"

namespace {
std::vector<bool> inkOf(const std::string& text) {
  const Box& cells = countTextCells;
  std::vector<bool> ink(static_cast<std::size_t>(cells.width()) * cells.height());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const ofBitmapGlyph& glyph = ofBitmapFontGlyph(static_cast<unsigned char>(text[i]));
    for (int row = 0; row < ofBitmapFontCellHeight; ++row) {
      for (int column = 0; column < ofBitmapFontCellWidth; ++column) {
        const int x = static_cast<int>(i) * ofBitmapFontCellWidth + column;
        // Each glyph row is one byte with its leftmost column in the top bit; ink past the cells'
        // width is dropped.
        if (x < cells.width() && (glyph[row] & (0x80 >> column))) {
          ink[static_cast<std::size_t>(row) * cells.width() + x] = true;
        }
      }
    }
  }
  return ink;
}
}  // namespace

std::optional<int> readCountBox(const Snapshot& snapshot) {
  const int whiteOutsideTheCells = snapshot.count(exactly(textWhite), countBox) -
                                   snapshot.count(exactly(textWhite), countTextCells);
  // White outside the text cells means something other than the text is drawn there, so no number
  // is read.
  if (whiteOutsideTheCells != 0) return std::nullopt;

  const Box& cells = countTextCells;
  std::vector<bool> shown;
  for (int y = cells.top; y < cells.bottom; ++y) {
    for (int x = cells.left; x < cells.right; ++x) shown.push_back(snapshot.at(x, y) == textWhite);
  }
  // Tries each count from 0 to 8 and returns the one whose whole text matches pixel for pixel.
  for (int left = 0; left <= 8; ++left) {
    if (shown == inkOf("You have " + std::to_string(left) + " left to herd!")) return left;
  }
  return std::nullopt;
}
