// TIFF layouts the decoder refuses before FreeImage reads them, fixture by fixture.
#include "ofTiffLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "FileContents.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"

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
// A big-endian TIFF whose one directory says: separate planes of one-bit samples.
std::string bigEndianOneBitPlanes(const std::string& signature) {
  using namespace std::string_literals;
  return signature + "\0\0\0\x08"s + "\0\x02"s +  // directory at 8, two entries
         "\x01\x02\0\x03\0\0\0\x01\0\x01\0\0"s +  // bits per sample: 1
         "\x01\x1c\0\x03\0\0\0\x01\0\x02\0\0"s +  // planar configuration: separate
         "\0\0\0\0"s;
}

TEST(ofTiffPlanesAreDecodable, ReadsBigEndianOnlyUnderTheWholeSignature) {
  const TemporaryFolder folder("tiff-layout");
  const struct {
    std::string signature;
    bool decodable;
  } cases[] = {
      {std::string("MM\0*", 4), false},
      // "MM" alone, or with another version, is no TIFF at all.
      {std::string("MM\0+", 4), true},
      {std::string("MMxx", 4), true},
  };
  for (const auto& c : cases) {
    const auto path = folder.path() / "picture.tif";
    writeFile(path, bigEndianOneBitPlanes(c.signature));
    EXPECT_EQ(ofTiffPlanesAreDecodable(path.string()), c.decodable) << c.signature;
  }
}
}  // namespace
