/*
 * Sets up the game's data folder inside a temporary folder. The constructor makes `data`, then
 * copyData and writePicture add one file at a time, taken either from the repository's tree or
 * written as a flat-coloured PNG.
 */
#include "GameFolder.h"

#include <FreeImage.h>

#include <stdexcept>

namespace fs = std::filesystem;

fs::path repositoryData(const std::string& name) { return sourceTree() / "data" / name; }

GameFolder::GameFolder() { fs::create_directory(path() / "data"); }

void GameFolder::copyData(const std::string& name) {
  // copy_file with default options throws if data/<name> already exists, so each name can be
  // copied only once per folder.
  fs::copy_file(repositoryData(name), dataFile(name));
}

void GameFolder::writePicture(const std::string& name, int width, int height, Rgba colour) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, 32);
  for (int row = 0; row < height; ++row) {
    BYTE* pixel = FreeImage_GetScanLine(bitmap, row);
    for (int column = 0; column < width; ++column, pixel += 4) {
      // The FI_RGBA_ indices put each channel at the byte FreeImage's platform layout expects, so
      // the channel order is not hard-coded.
      pixel[FI_RGBA_RED] = colour.red;
      pixel[FI_RGBA_GREEN] = colour.green;
      pixel[FI_RGBA_BLUE] = colour.blue;
      pixel[FI_RGBA_ALPHA] = colour.alpha;
    }
  }
  const bool saved = FreeImage_Save(FIF_PNG, bitmap, dataFile(name).c_str(), 0);
  // The bitmap is unloaded before the failure is reported, so a failed save still frees it.
  FreeImage_Unload(bitmap);
  if (!saved) throw std::runtime_error("cannot write " + name);
}
