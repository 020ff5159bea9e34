#pragma once
// Decoding a picture file with FreeImage, inside the decoder program: FreeImage is a C library
// whose loaders crash, hang or over-allocate on some damaged files, so only that program runs it.
#include <string>

#include "ofPixels.h"

// What ofLoadPixels promises, in the decoder's own process: false with `pixels` empty when the
// file is not a picture FreeImage reads, or is over the side limit or the pixel budget. Files
// that FreeImage 3.18 is known to hang, abort or over-allocate on are refused before it reads
// them. May throw std::bad_alloc.
bool ofDecodePicture(const std::string& path, ofPixels& pixels, int maxSide);
// The same for a file already opened for reading, which stays open; `name` is only looked at for
// the formats known by their extension.
bool ofDecodePicture(int descriptor, const std::string& name, ofPixels& pixels, int maxSide);
