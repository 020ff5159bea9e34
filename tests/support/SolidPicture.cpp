/*
 * Fills a 32-bit FreeImage bitmap scan line by scan line with one colour, saves it as a PNG and
 * frees the bitmap before any failed save is reported.
 */
#include "SolidPicture.h"

#include <FreeImage.h>

#include <stdexcept>

void writeSolidPicture(const std::filesystem::path& path, int width, int height, Rgba colour) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
  if (!bitmap) throw std::runtime_error("cannot make a picture for " + path.string());
  for (int row = 0; row < height; ++row) {
    BYTE* pixel = FreeImage_GetScanLine(bitmap, row);
    // The FI_RGBA_* offsets give each channel's byte within a pixel in FreeImage's order for the
    // platform, so no fixed byte order is written here.
    for (int column = 0; column < width; ++column, pixel += 4) {
      pixel[FI_RGBA_RED] = colour.red;
      pixel[FI_RGBA_GREEN] = colour.green;
      pixel[FI_RGBA_BLUE] = colour.blue;
      pixel[FI_RGBA_ALPHA] = colour.alpha;
    }
  }
  const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  // Unloaded before the throw, so the bitmap is freed whether or not the save worked.
  FreeImage_Unload(bitmap);
  if (!saved) throw std::runtime_error("cannot write " + path.string());
}
