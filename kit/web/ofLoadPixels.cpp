// Pictures on the web: the browser decoded each data file while the page loaded
// (page/ofDataFolder.js); this reads back the RGBA pixels of one within the budget. A file that is
// missing, that the browser could not decode, or that does not fit is an empty picture.
#include <emscripten.h>

#include "ofHeapRoom.h"
#include "ofPixels.h"

namespace {
// The size of the decoded picture at `path`; false when there is none.
EM_JS(bool, pictureSize, (const char* path, int* width, int* height), {
  var picture = Module['dataPictures'][UTF8ToString(path)];
  if (!picture) return false;
  HEAP32[width >> 2] = picture.bitmap.width;
  HEAP32[height >> 2] = picture.bitmap.height;
  return true;
});

// Its pixels into `rgba`, read back from the browser the first time.
EM_JS(void, copyPicture, (const char* path, unsigned char* rgba), {
  var picture = Module['dataPictures'][UTF8ToString(path)];
  if (!picture.pixels) {
    var bitmap = picture.bitmap;
    var canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    var context = canvas.getContext('2d', {willReadFrequently : true});
    context.drawImage(bitmap, 0, 0);
    picture.pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  }
  HEAPU8.set(picture.pixels, rgba);
});
}  // namespace

bool ofLoadPixels(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  int width = 0;
  int height = 0;
  if (!pictureSize(path.c_str(), &width, &height) || width <= 0 || height <= 0 ||
      !ofPictureFits(static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                     maxSide)) {
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  if (!ofHeapHasRoomFor(bytes)) return false;
  pixels.data.resize(bytes);
  copyPicture(path.c_str(), pixels.data.data());
  pixels.width = width;
  pixels.height = height;
  pixels.type = OF_IMAGE_COLOR_ALPHA;
  return true;
}
