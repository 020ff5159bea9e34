#pragma once
// The decoder program's side of the exchange (ofPictureDecoderProtocol.h), the same on every
// platform: it reads each request, has the picture decoded and writes the answer, until the game
// closes the stream. Each platform's program supplies only its stream and its decoding.
#include <cstddef>
#include <string>

#include "ofPixels.h"

class ofPictureDecoderStream {
 public:
  virtual ~ofPictureDecoderStream() = default;
  // Reads all `count` bytes; false at the stream's end or on an error. A file sent with a
  // request's first bytes is taken here.
  virtual bool read(void* buffer, std::size_t count) = 0;
  virtual bool write(const void* buffer, std::size_t count) = 0;
  // The picture the request names (by its path, or by its name with the file sent beside it),
  // decoded within `maxSide`: false, with `pixels` empty, when it is no such picture. May throw
  // std::bad_alloc.
  virtual bool decode(const std::string& path, ofPixels& pixels, int maxSide) = 0;
};

// Serves requests until the game closes the stream (0), or breaks the exchange with a request
// over the path limit or a stream that fails midway (1).
int ofServePictureRequests(ofPictureDecoderStream& stream);
