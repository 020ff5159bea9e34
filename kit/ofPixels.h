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

// The most pixels one picture may have: 2048 x 2048, at most 16 MiB of pixels and as much again
// of texture. A drag can keep eighteen copies of a picture alive at once, about 600 MiB at this
// budget.
inline constexpr long long ofPixelBudget = 2048LL * 2048;

// Decodes a picture file. A 32-bit picture keeps its alpha, 8-bit greyscale stays grey, and every
// other depth becomes 24-bit colour. On failure returns false with `pixels` empty; prints nothing.
// A picture wider or taller than `maxSide`, or with more pixels than the budget, fails too, where
// the format allows before its pixels are decoded, so that a giant picture costs no memory. A
// picture whose decoding crashes, hangs or runs away with memory fails as well: the desktop
// decodes in a separate program (linux/ofPictureDecoderClient.cpp).
bool ofLoadPixels(const std::string& path, ofPixels& pixels,
                  int maxSide = std::numeric_limits<int>::max());

// Whether a picture of this size may be held: within the side limit and the pixel budget.
inline bool ofPictureFits(unsigned long width, unsigned long height, int maxSide) {
  const auto side = static_cast<unsigned long>(maxSide < 0 ? 0 : maxSide);
  return width <= side && height <= side &&
         static_cast<unsigned long long>(width) * height <=
             static_cast<unsigned long long>(ofPixelBudget);
}
