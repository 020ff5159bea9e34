// TIFF layouts the decoder refuses before FreeImage reads them, fixture by fixture.
#include "ofTiffLayout.h"

#include <gtest/gtest.h>

#include "SourceTree.h"

namespace {
struct LayoutCase {
  const char* fixture;
  bool decodable;
};

TEST(ofTiffPlanesAreDecodable, RefusesOnlySeparatePlanesOfPartBytes) {
  const LayoutCase cases[] = {
      {"tests/fuzz/corpus/pixels/seeds/small.tif", true},
      {"tests/fuzz/corpus/pixels/regressions/tiff-one-bit-separate-planes", false},
      // Not TIFFs at all: not this check's business.
      {"tests/fixtures/images/rgb24.png", true},
      {"tests/fixtures/images/empty.png", true},
      {"tests/fixtures/images/no-such-file.tif", true},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(ofTiffPlanesAreDecodable(sourcePath(c.fixture)), c.decodable) << c.fixture;
  }
}
}  // namespace
