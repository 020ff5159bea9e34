#pragma once
#include <array>
#include <cstdint>
// The kit's built-in fixed-pitch font: one 8x14 cell per character code 32..126.
inline constexpr int ofBitmapFontCellWidth = 8;
inline constexpr int ofBitmapFontCellHeight = 14;
inline constexpr int ofBitmapFontRowsAboveBaseline =
    11;  // rows 0..10 of a cell; rows 11..13 lie below the baseline
inline constexpr int ofBitmapFontFirstCode = 32;
inline constexpr int ofBitmapFontLastCode = 126;
using ofBitmapGlyph = std::array<std::uint8_t, ofBitmapFontCellHeight>;  // rows top first; bit 7 is
                                                                         // the leftmost pixel
// The glyph for a character code 32..126; any other code gets the blank glyph of the space.
const ofBitmapGlyph& ofBitmapFontGlyph(int code);
