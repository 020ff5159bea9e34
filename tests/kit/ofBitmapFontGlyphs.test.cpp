#include "ofBitmapFontGlyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::uint8_t kSpacingColumn = 0x01;  // column 7, bit 0

// First and last rows of a glyph that hold ink, or -1 when it is blank.
struct InkRows {
  int first = -1;
  int last = -1;
};

InkRows inkRows(const ofBitmapGlyph& glyph) {
  InkRows rows;
  for (int r = 0; r < ofBitmapFontCellHeight; ++r) {
    if (glyph[static_cast<std::size_t>(r)] != 0) {
      if (rows.first < 0) rows.first = r;
      rows.last = r;
    }
  }
  return rows;
}

std::string describe(char c) { return std::string("glyph '") + c + "'"; }

struct MetricCase {
  const char* letters;
  int firstRow;
  int lastRow;
};

TEST(ofBitmapFontGlyphs, LettersAndDigitsKeepTheirRows) {
  const MetricCase cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2, 10},  // capitals and digits
      {"acemnorsuvwxz", 5, 10},                         // x-height letters
      {"bdhkl", 2, 10},                                 // ascenders
      {"fi", 2, 10},                                    // tall with dot or hook
      {"gpqy", 5, 12},                                  // descenders
      {"j", 2, 12},                                     // dot and descender
  };
  for (const MetricCase& c : cases) {
    for (const char* p = c.letters; *p != '\0'; ++p) {
      const InkRows rows = inkRows(ofBitmapFontGlyph(*p));
      EXPECT_EQ(rows.first, c.firstRow) << describe(*p);
      EXPECT_EQ(rows.last, c.lastRow) << describe(*p);
    }
  }
}

TEST(ofBitmapFontGlyphs, TStandsOnTheBaselineShorterThanTheAscenders) {
  const InkRows rows = inkRows(ofBitmapFontGlyph('t'));
  EXPECT_GE(rows.first, 2);
  EXPECT_LE(rows.first, 4);
  EXPECT_EQ(rows.last, 10);
}

TEST(ofBitmapFontGlyphs, BodiesOfIAndJSitOnTheXHeight) {
  // Below the dot, i and j begin at the x-height like the short letters.
  for (const char c : {'i', 'j'}) {
    const ofBitmapGlyph& glyph = ofBitmapFontGlyph(c);
    EXPECT_EQ(glyph[4], 0) << describe(c);
    EXPECT_NE(glyph[5], 0) << describe(c);
  }
}

TEST(ofBitmapFontGlyphs, EveryPrintableGlyphHasInkWithinItsCell) {
  for (int code = ofBitmapFontFirstCode; code <= ofBitmapFontLastCode; ++code) {
    const ofBitmapGlyph& glyph = ofBitmapFontGlyph(code);
    const char c = static_cast<char>(code);
    for (int r = 0; r < ofBitmapFontCellHeight; ++r) {
      EXPECT_EQ(glyph[static_cast<std::size_t>(r)] & kSpacingColumn, 0)
          << describe(c) << " row " << r;
    }
    EXPECT_EQ(glyph[0], 0) << describe(c);
    EXPECT_EQ(glyph[13], 0) << describe(c);
    if (code != ' ') {
      EXPECT_GE(inkRows(glyph).first, 0) << describe(c) << " is blank";
    }
  }
}

TEST(ofBitmapFontGlyphs, SpaceAndCodesOutsideTheTableAreBlank) {
  const ofBitmapGlyph blank{};
  EXPECT_EQ(ofBitmapFontGlyph(' '), blank);
  for (const int code : {-1000, -1, 0, 9, 10, 31, 127, 128, 200, 255, 256, 0x263A}) {
    EXPECT_EQ(ofBitmapFontGlyph(code), blank) << "code " << code;
  }
}

TEST(ofBitmapFontGlyphs, DistinctCharactersLookDistinct) {
  for (int a = ofBitmapFontFirstCode; a <= ofBitmapFontLastCode; ++a) {
    for (int b = a + 1; b <= ofBitmapFontLastCode; ++b) {
      EXPECT_NE(ofBitmapFontGlyph(a), ofBitmapFontGlyph(b))
          << describe(static_cast<char>(a)) << " and " << describe(static_cast<char>(b));
    }
  }
}

}  // namespace
