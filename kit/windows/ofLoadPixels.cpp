// Pictures on Windows: decoded by WIC in the decoder program (decoder/), never in the game's own
// process, so that a picture that crashes or hangs a codec costs only a failed load.
#include "ofPictureDecoderClient.h"
#include "ofPictureDecoderProtocol.h"
#include "ofPixels.h"

bool ofLoadPixels(const std::string& path, ofPixels& pixels, int maxSide) {
  static ofPictureDecoderClient decoder(ofPictureDecoderPath(), ofPictureLoadDeadlineMilliseconds);
  return decoder.load(path, pixels, maxSide);
}
