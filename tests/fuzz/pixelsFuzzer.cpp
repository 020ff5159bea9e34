// libFuzzer entry for the picture decoder program's decoding: any bytes under a picture's name
// either load as a consistent picture or fail, without crashing, hanging or decoding a picture
// too large to draw. The game survives a crash there, but a crash found here is still a fault to
// refuse before FreeImage reads the file, so that such a picture does not cost a new decoder.
#include <cstdlib>

#include "FuzzInput.h"
#include "ofDecodePicture.h"

namespace {
// Small enough that a 4-byte-per-pixel picture at the limit stays well under the fuzzer's memory
// limit; the game passes the driver's texture limit instead.
constexpr int fuzzMaxSide = 4096;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size);
  ofPixels pixels;
  if (!ofDecodePicture(input.path(), pixels, fuzzMaxSide)) {
    if (!pixels.empty() || pixels.width != 0 || pixels.height != 0) std::abort();
    return 0;
  }
  const bool sizeFits = pixels.width > 0 && pixels.height > 0 &&
                        ofPictureFits(pixels.width, pixels.height, fuzzMaxSide);
  const std::size_t expectedBytes =
      static_cast<std::size_t>(pixels.width) * pixels.height * pixels.bytesPerPixel();
  if (!sizeFits || pixels.data.size() != expectedBytes) std::abort();
  return 0;
}
