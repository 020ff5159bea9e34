#pragma once
// The size a picture file claims, read from its header by the decoder itself, for the formats
// that FreeImage can size only by decoding the whole picture (FreeImage_FIFSupportsNoPixels is
// false for them).
#include <FreeImage.h>

#include <optional>
#include <string>

struct ofPictureSize {
  unsigned long width = 0;
  unsigned long height = 0;
};

// Nothing when the header cannot be read or the format is not one of those.
std::optional<ofPictureSize> ofReadClaimedSize(const std::string& path, FREE_IMAGE_FORMAT format);
