// Pictures on the web: the browser decodes them while the page loads (page/ofPicturePreload.js, a
// plugin), and this hands back the RGBA pixels it kept. A file the browser could not decode, or
// that is missing, is an empty picture.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "ofPixels.h"

bool ofLoadPixels(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  int width = 0;
  int height = 0;
  const std::unique_ptr<char, decltype(&std::free)> rgba(
      emscripten_get_preloaded_image_data(path.c_str(), &width, &height), std::free);
  if (!rgba || width <= 0 || height <= 0 ||
      !ofPictureFits(static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                     maxSide)) {
    return false;
  }
  const auto* first = reinterpret_cast<const unsigned char*>(rgba.get());
  pixels.data.assign(first, first + static_cast<std::size_t>(width) * height * 4);
  pixels.width = width;
  pixels.height = height;
  pixels.type = OF_IMAGE_COLOR_ALPHA;
  return true;
}
