// The sizes the decoder reads from headers itself, fixture by fixture: a claimed size, or
// nothing (refused).
#include "ofPictureClaimedSize.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SourceTree.h"

namespace {
// One fixture read as the given format, which need not be the file's own. A PNG read as GIF, DDS
// or PNG shows how each reader treats a header that is not its own. An empty claimed size means
// refusal is expected.
struct ClaimCase {
  const char* fixture;
  FREE_IMAGE_FORMAT format;
  std::optional<ofPictureSize> claimed;
};

TEST(ofReadClaimedSize, ReadsEachFormatsHeaderOrRefusesIt) {
  // The same rgb24.png appears under four formats. Only FIF_KOALA yields a size, 320 by 200, which
  // does not come from the PNG's header. Under FIF_DDS, FIF_PNG and FIF_GIF (the last via
  // empty.png) it is refused.
  const ClaimCase cases[] = {
      {"tests/fixtures/robustness/pictures/small.dds", FIF_DDS, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/small.j2k", FIF_J2K, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/small.jp2", FIF_JP2, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/small.mng", FIF_MNG, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/small.sgi", FIF_SGI, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/small.wbmp", FIF_WBMP, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/small.xbm", FIF_XBM, ofPictureSize{8, 8}},
      {"tests/fixtures/robustness/pictures/kitty.gif", FIF_GIF, ofPictureSize{128, 128}},
      {"tests/fixtures/robustness/pictures/giant.gif", FIF_GIF, ofPictureSize{65535, 65535}},
      {"tests/fixtures/robustness/pictures/giant.sgi", FIF_SGI, ofPictureSize{60000, 60000}},
      {"tests/fixtures/robustness/pictures/giant.wbmp", FIF_WBMP, ofPictureSize{60000, 60000}},
      {"tests/fixtures/images/rgb24.png", FIF_KOALA, ofPictureSize{320, 200}},
      // Refused: headers that cannot be trusted, and formats whose size is not in a header.
      {"tests/fixtures/images/empty.png", FIF_GIF, std::nullopt},
      {"tests/fixtures/images/rgb24.png", FIF_DDS, std::nullopt},
      {"tests/fixtures/images/rgb24.png", FIF_PNG, std::nullopt},
      {"tests/fuzz/corpus/pixels/regressions/xbm-short-byte-list", FIF_XBM, std::nullopt},
      {"tests/fuzz/corpus/pixels/regressions/xbm-not-a-number", FIF_XBM, std::nullopt},
      {"tests/fuzz/corpus/pixels/regressions/xbm-three-of-eight-bytes", FIF_XBM, std::nullopt},
      {"tests/fuzz/corpus/pixels/regressions/mng-chunk-longer-than-file", FIF_MNG, std::nullopt},
      {"tests/fuzz/corpus/pixels/regressions/jng-chunk-longer-than-file", FIF_MNG, std::nullopt},
      {"tests/fuzz/corpus/pixels/regressions/pict-pixmap-of-four-gigabytes", FIF_PICT,
       std::nullopt},
  };
  for (const ClaimCase& c : cases) {
    // Each fixture is read by the real path under the source tree, so a missing file has to come
    // back as a refusal, not as a size.
    const std::optional<ofPictureSize> claimed = ofReadClaimedSize(sourcePath(c.fixture), c.format);
    // Presence is compared with ASSERT, which ends the test on a mismatch, so the dereferences
    // below only run when both sides hold a size.
    ASSERT_EQ(claimed.has_value(), c.claimed.has_value()) << c.fixture;
    // Two refusals match and leave nothing more to compare.
    if (!claimed) continue;
    EXPECT_EQ(claimed->width, c.claimed->width) << c.fixture;
    EXPECT_EQ(claimed->height, c.claimed->height) << c.fixture;
  }
}
}  // namespace
