#include "ofDecodePicture.h"

#include <FreeImage.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "ofPictureClaimedSize.h"
#include "ofTiffLayout.h"

namespace {
struct BitmapDeleter {
  void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

class OpenFile {
 public:
  explicit OpenFile(const std::string& name)
      : descriptor(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int get() const { return descriptor; }

 private:
  int descriptor;
};

bool isRegular(int descriptor) {
  struct stat status {};
  return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// By content first; by the name's extension for formats without a signature.
FREE_IMAGE_FORMAT formatOf(const std::string& path, const std::string& name) {
  FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(name.c_str());
  if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return FIF_UNKNOWN;
  return format;
}

bool fitsWithin(FIBITMAP* bitmap, int maxSide) {
  return ofPictureFits(FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap), maxSide);
}

bool isGreyscale8(FIBITMAP* bitmap) {
  return FreeImage_GetBPP(bitmap) == 8 && FreeImage_GetColorType(bitmap) == FIC_MINISBLACK;
}

// The picture-format table: which of our three layouts a decoded bitmap becomes.
Bitmap toStoredLayout(Bitmap bitmap, ofImageType& type) {
  const FREE_IMAGE_TYPE imageType = FreeImage_GetImageType(bitmap.get());
  if (imageType == FIT_BITMAP && FreeImage_GetBPP(bitmap.get()) == 32) {
    type = OF_IMAGE_COLOR_ALPHA;
    return bitmap;
  }
  if (imageType == FIT_BITMAP && isGreyscale8(bitmap.get())) {
    type = OF_IMAGE_GRAYSCALE;
    return bitmap;
  }
  if (imageType == FIT_UINT16) {
    // 16-bit grey keeps its high byte; the standard-type conversion below would stretch the
    // picture's own range of greys over 0..255 and turn a plain grey white.
    bitmap.reset(FreeImage_ConvertTo8Bits(bitmap.get()));
    if (!bitmap) return nullptr;
  } else if (imageType == FIT_RGBF || imageType == FIT_RGBAF) {
    // Floating-point colour (HDR, PFM) has no standard-type conversion: it is tone-mapped.
    bitmap.reset(FreeImage_ToneMapping(bitmap.get(), FITMO_DRAGO03, 0, 0));
    if (!bitmap) return nullptr;
  } else if (imageType != FIT_BITMAP && imageType != FIT_RGB16 && imageType != FIT_RGBA16) {
    bitmap.reset(FreeImage_ConvertToStandardType(bitmap.get(), TRUE));
    if (!bitmap) return nullptr;
  }
  type = OF_IMAGE_COLOR;
  return Bitmap(FreeImage_ConvertTo24Bits(bitmap.get()));
}

// FreeImage keeps rows bottom first and components in blue, green, red order on this platform.
void copyTopFirst(FIBITMAP* bitmap, ofPixels& pixels) {
  const std::size_t bytesPerPixel = pixels.bytesPerPixel();
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * bytesPerPixel;
  pixels.data.resize(rowBytes * pixels.height);
  for (int row = 0; row < pixels.height; ++row) {
    const BYTE* source = FreeImage_GetScanLine(bitmap, pixels.height - 1 - row);
    unsigned char* target = pixels.data.data() + row * rowBytes;
    if (bytesPerPixel == 1) {
      std::memcpy(target, source, rowBytes);
      continue;
    }
    for (std::size_t column = 0; column < static_cast<std::size_t>(pixels.width); ++column) {
      const BYTE* in = source + column * bytesPerPixel;
      unsigned char* out = target + column * bytesPerPixel;
      out[0] = in[FI_RGBA_RED];
      out[1] = in[FI_RGBA_GREEN];
      out[2] = in[FI_RGBA_BLUE];
      if (bytesPerPixel == 4) out[3] = in[FI_RGBA_ALPHA];
    }
  }
}
}  // namespace

bool ofDecodePicture(const std::string& name, ofPixels& pixels, int maxSide) {
  // A named pipe or a device under a picture's name would block or never end: the file is opened
  // without waiting and checked as opened.
  const OpenFile file(name);
  return ofDecodePicture(file.get(), name, pixels, maxSide);
}

bool ofDecodePicture(int descriptor, const std::string& name, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  if (!isRegular(descriptor)) return false;
  // Every read goes through the descriptor (its entry in /proc reopens the same file), so a file
  // swapped in under the name meanwhile is never read.
  const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
  const FREE_IMAGE_FORMAT format = formatOf(path, name);
  if (format == FIF_UNKNOWN) return false;
  if (format == FIF_TIFF && !ofTiffPlanesAreDecodable(path)) return false;
  if (FreeImage_FIFSupportsNoPixels(format)) {
    const Bitmap header(FreeImage_Load(format, path.c_str(), FIF_LOAD_NOPIXELS));
    if (!header || !fitsWithin(header.get(), maxSide)) return false;
  } else {
    // FreeImage would allocate and fill whatever these headers claim: a GIF of a few bytes can
    // cost half a gigabyte and seconds, and a WBMP most of a minute. PICT files, whose size
    // hides among their drawing commands, are refused.
    const auto claimed = ofReadClaimedSize(path, format);
    if (!claimed || !ofPictureFits(claimed->width, claimed->height, maxSide)) return false;
  }
  Bitmap decoded(FreeImage_Load(format, path.c_str(), 0));
  if (!decoded || !fitsWithin(decoded.get(), maxSide)) return false;

  ofImageType type = OF_IMAGE_COLOR;
  Bitmap stored = toStoredLayout(std::move(decoded), type);
  if (!stored || FreeImage_GetWidth(stored.get()) == 0 || FreeImage_GetHeight(stored.get()) == 0) {
    return false;
  }
  pixels.width = static_cast<int>(FreeImage_GetWidth(stored.get()));
  pixels.height = static_cast<int>(FreeImage_GetHeight(stored.get()));
  pixels.type = type;
  copyTopFirst(stored.get(), pixels);
  return true;
}
