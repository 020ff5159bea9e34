// Pictures on the desktop: decoded in the decoder program, never in the game's own process, so
// that a picture that crashes or hangs a codec costs only a failed load, and that only once while
// the file stays as it is.
#include <new>

#include "ofEndDuringWait.h"
#include "ofPictureDecoderProtocol.h"
#include "ofPictureLoader.h"
#include "ofPixels.h"

bool ofLoadPixels(const std::string& path, ofPixels& pixels, int maxSide) {
  static ofPictureLoader loader(ofPictureDecoderPath(), ofPictureLoadDeadlineMilliseconds,
                                ofEndRequestedDuringWait);
  pixels = ofPixels{};
  // A game that is ending waits for nothing.
  if (ofEndRequestedDuringWait()) return false;
  try {
    return loader.load(path, pixels, maxSide);
  } catch (const std::bad_alloc&) {
    pixels = ofPixels{};
    return false;
  }
}
