/*
 * Checks the bitmap font's glyph table, where each glyph is an array of row bytes, one per row of
 * a cell ofBitmapFontCellHeight rows tall. inkRows reduces a glyph to its first and last non-zero
 * rows, and the tests compare these with fixed rows for each class of letter. Other tests require
 * the spacing bit clear in every row, the top and bottom rows blank, codes outside the table
 * blank, and every printable glyph different from every other.
 */
#include "ofBitmapFontGlyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// EveryPrintableGlyphHasInkWithinItsCell requires this bit to be clear in each row of each
// printable glyph.
constexpr std::uint8_t spacingColumn = 0x01;  // column 7, bit 0

// First and last rows of a glyph that hold ink, or -1 when it is blank.
struct InkRows {
  int first = -1;
  int last = -1;
};

// Scans rows top to bottom. first is set only at the first non-zero row, and last is overwritten
// at each one. Ink in rows 5 through 10 gives {5, 10}, and a blank glyph keeps {-1, -1}.
InkRows inkRows(const ofBitmapGlyph& glyph) {
  InkRows rows;
  for (int row = 0; row < ofBitmapFontCellHeight; ++row) {
    if (glyph[static_cast<std::size_t>(row)] != 0) {
      if (rows.first < 0) rows.first = row;
      rows.last = row;
    }
  }
  return rows;
}

std::string describe(char character) { return std::string("glyph '") + character + "'"; }

// Every character in letters must have its first ink at firstRow and its last ink at lastRow.
struct MetricCase {
  const char* letters;
  int firstRow;
  int lastRow;
};

// Rows 2 to 10 hold the capitals and digits, short letters start at row 5, and descenders go down
// to row 12.
TEST(ofBitmapFontGlyphs, LettersAndDigitsKeepTheirRows) {
  const MetricCase cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2, 10},  // capitals and digits
      {"acemnorsuvwxz", 5, 10},                         // x-height letters
      {"bdhkl", 2, 10},                                 // ascenders
      {"fi", 2, 10},                                    // tall with dot or hook
      {"gpqy", 5, 12},                                  // descenders
      {"j", 2, 12},                                     // dot and descender
  };
  for (const MetricCase& metric : cases) {
    for (const char* letter = metric.letters; *letter != '\0'; ++letter) {
      const InkRows rows = inkRows(ofBitmapFontGlyph(*letter));
      EXPECT_EQ(rows.first, metric.firstRow) << describe(*letter);
      EXPECT_EQ(rows.last, metric.lastRow) << describe(*letter);
    }
  }
}

// The top of t may fall anywhere from row 2 to row 4, but its foot must be on row 10.
TEST(ofBitmapFontGlyphs, TStandsOnTheBaselineShorterThanTheAscenders) {
  const InkRows rows = inkRows(ofBitmapFontGlyph('t'));
  EXPECT_GE(rows.first, 2);
  EXPECT_LE(rows.first, 4);
  EXPECT_EQ(rows.last, 10);
}

// Row 4 must be empty and row 5 inked, which matches the firstRow of 5 used for the short letters.
TEST(ofBitmapFontGlyphs, BodiesOfIAndJSitOnTheXHeight) {
  // Below the dot, i and j begin at the x-height like the short letters.
  for (const char letter : {'i', 'j'}) {
    const ofBitmapGlyph& glyph = ofBitmapFontGlyph(letter);
    EXPECT_EQ(glyph[4], 0) << describe(letter);
    EXPECT_NE(glyph[5], 0) << describe(letter);
  }
}

// Space is the only code in the table that may have no ink. Rows 0 and 13 must be empty for every
// glyph.
TEST(ofBitmapFontGlyphs, EveryPrintableGlyphHasInkWithinItsCell) {
  for (int code = ofBitmapFontFirstCode; code <= ofBitmapFontLastCode; ++code) {
    const ofBitmapGlyph& glyph = ofBitmapFontGlyph(code);
    const char character = static_cast<char>(code);
    for (int row = 0; row < ofBitmapFontCellHeight; ++row) {
      EXPECT_EQ(glyph[static_cast<std::size_t>(row)] & spacingColumn, 0)
          << describe(character) << " row " << row;
    }
    EXPECT_EQ(glyph[0], 0) << describe(character);
    EXPECT_EQ(glyph[13], 0) << describe(character);
    if (code != ' ') {
      EXPECT_GE(inkRows(glyph).first, 0) << describe(character) << " is blank";
    }
  }
}

// ofBitmapGlyph{} is value-initialised to all zero rows. Negative codes, control codes, 127 and
// above, and codes beyond a byte such as 0x263A must all return this blank glyph.
TEST(ofBitmapFontGlyphs, SpaceAndCodesOutsideTheTableAreBlank) {
  const ofBitmapGlyph blank{};
  EXPECT_EQ(ofBitmapFontGlyph(' '), blank);
  for (const int code : {-1000, -1, 0, 9, 10, 31, 127, 128, 200, 255, 256, 0x263A}) {
    EXPECT_EQ(ofBitmapFontGlyph(code), blank) << "code " << code;
  }
}

// Starting second at first + 1 compares each unordered pair of codes exactly once, so any two
// identical table entries fail here.
TEST(ofBitmapFontGlyphs, DistinctCharactersLookDistinct) {
  for (int first = ofBitmapFontFirstCode; first <= ofBitmapFontLastCode; ++first) {
    for (int second = first + 1; second <= ofBitmapFontLastCode; ++second) {
      EXPECT_NE(ofBitmapFontGlyph(first), ofBitmapFontGlyph(second))
          << describe(static_cast<char>(first)) << " and " << describe(static_cast<char>(second));
    }
  }
}

}  // namespace
