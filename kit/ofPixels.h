#pragma once
// A decoded picture in memory: rows top first, components red, green, blue (and alpha) per pixel.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

enum ofImageType {
  OF_IMAGE_GRAYSCALE = 1,
  OF_IMAGE_COLOR = 3,
  OF_IMAGE_COLOR_ALPHA = 4,
};

struct ofPixels {
  std::vector<unsigned char> data;
  int width = 0;
  int height = 0;
  ofImageType type = OF_IMAGE_COLOR;

  bool empty() const { return data.empty(); }
  int bytesPerPixel() const { return static_cast<int>(type); }
};

// Decodes a picture file. A 32-bit picture keeps its alpha, 8-bit greyscale stays grey, and every
// other depth becomes 24-bit colour. On failure returns false with `pixels` empty; prints nothing.
// A picture wider or taller than `maxSide` fails too, where the format allows before its pixels are
// decoded, so that a giant picture costs no memory.
bool ofLoadPixels(const std::string& path, ofPixels& pixels,
                  int maxSide = std::numeric_limits<int>::max());
