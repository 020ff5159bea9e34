// Pictures on Linux: decoded in the decoder program (decoder/), never in the game's own process,
// so that a picture that crashes or hangs FreeImage costs only a failed load, and that only once
// while the file stays as it is.
#include <new>

#include "ofEndDuringWait.h"
#include "ofPictureCache.h"
#include "ofPictureDecoderClient.h"
#include "ofPixels.h"

namespace {
// Far above what a picture within the budget takes, even on a busy machine; a hung decoder
// stalls the game this long at most, once for each version of the file.
constexpr int loadDeadlineMilliseconds = 3000;

bool loadThroughCache(ofPictureDecoderClient& decoder, ofPictureCache& cache,
                      const std::string& path, ofPixels& pixels, int maxSide) {
  const auto before = ofIdentifyFile(path);
  if (before) {
    if (const auto remembered = cache.recall(path, maxSide, *before, pixels)) return *remembered;
  }
  const bool loaded = decoder.load(path, pixels, maxSide);
  // Remembered only when the file stayed the same all through the load, and the load was not cut
  // short by the game ending.
  if (before && !decoder.lastLoadAbandoned() && ofIdentifyFile(path) == before) {
    cache.remember(path, maxSide, *before, pixels, loaded);
  }
  return loaded;
}
}  // namespace

bool ofLoadPixels(const std::string& path, ofPixels& pixels, int maxSide) {
  static ofPictureDecoderClient decoder(ofPictureDecoderPath(), loadDeadlineMilliseconds,
                                        ofEndRequestedDuringWait);
  static ofPictureCache cache;
  pixels = ofPixels{};
  // A game that is ending waits for nothing.
  if (ofEndRequestedDuringWait()) return false;
  try {
    return loadThroughCache(decoder, cache, path, pixels, maxSide);
  } catch (const std::bad_alloc&) {
    pixels = ofPixels{};
    return false;
  }
}
