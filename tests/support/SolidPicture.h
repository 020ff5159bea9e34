#pragma once
// Small pictures made on the spot: a PNG of one colour, of any size.
#include <filesystem>

#include "Colour.h"

// Writes a 32-bit PNG of width x height pixels, all `colour`; throws if it cannot.
void writeSolidPicture(const std::filesystem::path& path, int width, int height, Rgba colour);
