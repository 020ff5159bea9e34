#pragma once
// Decoding a picture file with the Windows Imaging Component, inside the decoder program: a
// codec that crashes, hangs or over-allocates on a damaged file ends or stalls only that program.
#include <windows.h>

#include "ofPixels.h"

// What ofLoadPixels promises, in the decoder's own process, for the file open as `file` (it stays
// the caller's): false with `pixels` empty when the file is not a picture WIC reads, or is over
// the side limit or the pixel budget (checked before its pixels are decoded). May throw
// std::bad_alloc.
bool ofDecodePicture(HANDLE file, ofPixels& pixels, int maxSide);
