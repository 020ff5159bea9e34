#pragma once
// Decoding a picture file with the Windows Imaging Component, inside the decoder program: a
// codec that crashes, hangs or over-allocates on a damaged file ends or stalls only that program.
#include <string>

#include "ofPixels.h"

// What ofLoadPixels promises, in the decoder's own process, for a UTF-8 path: false with `pixels`
// empty when the file is not a picture WIC reads, or is over the side limit or the pixel budget
// (checked before its pixels are decoded). May throw std::bad_alloc.
bool ofDecodePicture(const std::string& path, ofPixels& pixels, int maxSide);
