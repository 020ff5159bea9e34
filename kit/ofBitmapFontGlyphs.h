#pragma once
// The kit's built-in fixed-pitch font: one 8x14 cell per character code 32..126.
#include <array>
#include <cstdint>

inline constexpr int ofBitmapFontCellWidth = 8;
inline constexpr int ofBitmapFontCellHeight = 14;
// Rows 0..10 of a cell stand on the baseline; rows 11..13 lie below it.
inline constexpr int ofBitmapFontRowsAboveBaseline = 11;
inline constexpr int ofBitmapFontFirstCode = 32;
inline constexpr int ofBitmapFontLastCode = 126;
// A glyph's rows, top first; bit 7 is the leftmost pixel.
using ofBitmapGlyph = std::array<std::uint8_t, ofBitmapFontCellHeight>;

// The glyph for a character code 32..126; any other code gets the blank glyph of the space.
const ofBitmapGlyph& ofBitmapFontGlyph(int code);
