#pragma once
// TIFF layouts FreeImage cannot survive, recognised from the file's first directory.
#include <string>

// False for a TIFF whose first picture is stored in separate planes of samples that are not a
// whole number of bytes FreeImage can copy (fewer than 8 bits, say): FreeImage 3.18 ends the
// whole process on an assertion while copying such planes. True for every other file.
bool ofTiffPlanesAreDecodable(const std::string& path);
