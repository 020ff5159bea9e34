#pragma once
// What the kit reads from picture headers itself before FreeImage decodes them: the size a file
// claims, for the formats that FreeImage can size only by decoding the whole picture
// (FreeImage_FIFSupportsNoPixels is false for them), and TIFF layouts FreeImage cannot survive.
#include <FreeImage.h>

#include <optional>
#include <string>

struct ofPictureSize {
  unsigned long width = 0;
  unsigned long height = 0;
};

// Nothing when the header cannot be read or the format is not one of those.
std::optional<ofPictureSize> ofReadClaimedSize(const std::string& path, FREE_IMAGE_FORMAT format);

// False for a TIFF whose first picture is stored in separate planes of samples that are not a
// whole number of bytes FreeImage can copy (fewer than 8 bits, say): FreeImage 3.18 ends the
// whole process on an assertion while copying such planes. True for every other file.
bool ofTiffPlanesAreDecodable(const std::string& path);
