/*
 * Reads each request header and then its path, has the picture decoded, and writes the answer
 * header followed by the pixel bytes. A failed decode leaves the answer all zeros with no pixels
 * after it.
 */
#include "ofPictureDecoderLoop.h"

#include <new>

#include "ofPictureDecoderProtocol.h"

namespace {
ofPixels decode(ofPictureDecoderStream& stream, const std::string& path, int maxSide) {
  ofPixels pixels;
  try {
    if (!stream.decode(path, pixels, maxSide)) pixels = ofPixels{};
  } catch (const std::bad_alloc&) {
    // A picture within the budget can still be more than the decoder's memory cap leaves.
    pixels = ofPixels{};
  }
  return pixels;
}
}  // namespace

int ofServePictureRequests(ofPictureDecoderStream& stream) {
  ofPictureRequest request;
  while (stream.read(&request, sizeof request)) {
    // Returns before allocating or reading the path, ending the program.
    if (request.pathLength > ofPicturePathLimit) return 1;
    std::string path(request.pathLength, '\0');
    if (!stream.read(path.data(), path.size())) return 1;
    const ofPixels pixels = decode(stream, path, request.maxSide);
    ofPictureAnswer answer;
    // Otherwise the answer keeps width 0, and the empty pixel data makes the second write send
    // nothing.
    if (!pixels.empty()) answer = {pixels.width, pixels.height, pixels.type};
    if (!stream.write(&answer, sizeof answer) ||
        !stream.write(pixels.data.data(), pixels.data.size())) {
      return 1;
    }
  }
  return 0;
}
