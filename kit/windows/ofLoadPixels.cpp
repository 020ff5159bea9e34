// Pictures on Windows: decoded by WIC in the decoder program (decoder/), never in the game's own
// process, so that a picture that crashes or hangs a codec costs only a failed load.
#include "ofPictureDecoderClient.h"
#include "ofPixels.h"

namespace {
// Far above what a picture within the budget takes, even on a busy machine; a hung decoder
// stalls the game this long at most.
constexpr int loadDeadlineMilliseconds = 3000;
}  // namespace

bool ofLoadPixels(const std::string& path, ofPixels& pixels, int maxSide) {
  static ofPictureDecoderClient decoder(ofPictureDecoderPath(), loadDeadlineMilliseconds);
  return decoder.load(path, pixels, maxSide);
}
