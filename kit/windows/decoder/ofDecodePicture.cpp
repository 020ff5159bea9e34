#include "ofDecodePicture.h"

#include <wincodec.h>
#include <windows.h>

#include <cstring>
#include <vector>

namespace {
// Releases a COM interface however the decoding ends.
template <typename Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer) pointer->Release();
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;

  Interface** out() { return &pointer; }
  Interface* operator->() const { return pointer; }
  Interface* get() const { return pointer; }
  explicit operator bool() const { return pointer != nullptr; }

 private:
  Interface* pointer = nullptr;
};

std::wstring widePath(const std::string& path) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      wide.data(), length);
  return wide;
}

// The picture-format table: which of our three layouts a WIC pixel format becomes, as FreeImage
// does on Linux: grey stays grey, true colour with alpha keeps it, everything else (palettes with
// a transparent entry included) becomes colour.
ofImageType storedLayout(IWICImagingFactory* factory, const WICPixelFormatGUID& format) {
  if (IsEqualGUID(format, GUID_WICPixelFormat8bppGray)) return OF_IMAGE_GRAYSCALE;
  ComPointer<IWICComponentInfo> component;
  ComPointer<IWICPixelFormatInfo2> formatInfo;
  if (FAILED(factory->CreateComponentInfo(format, component.out())) ||
      FAILED(component->QueryInterface(IID_IWICPixelFormatInfo2,
                                       reinterpret_cast<void**>(formatInfo.out())))) {
    return OF_IMAGE_COLOR;
  }
  BOOL transparent = FALSE;
  WICPixelFormatNumericRepresentation representation =
      WICPixelFormatNumericRepresentationUnspecified;
  formatInfo->SupportsTransparency(&transparent);
  formatInfo->GetNumericRepresentation(&representation);
  const bool indexed = representation == WICPixelFormatNumericRepresentationIndexed;
  return transparent && !indexed ? OF_IMAGE_COLOR_ALPHA : OF_IMAGE_COLOR;
}

// WIC's converters all write blue, green, red (and alpha) order; ours is red first.
const WICPixelFormatGUID& wicFormatOf(ofImageType type) {
  switch (type) {
    case OF_IMAGE_GRAYSCALE: return GUID_WICPixelFormat8bppGray;
    case OF_IMAGE_COLOR_ALPHA: return GUID_WICPixelFormat32bppBGRA;
    case OF_IMAGE_COLOR: break;
  }
  return GUID_WICPixelFormat24bppBGR;
}

IWICImagingFactory* imagingFactory() {
  static IWICImagingFactory* factory = [] {
    IWICImagingFactory* made = nullptr;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return made;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&made));
    return made;
  }();
  return factory;
}
}  // namespace

bool ofDecodePicture(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  IWICImagingFactory* factory = imagingFactory();
  const std::wstring wide = widePath(path);
  if (!factory || wide.empty()) return false;
  // A named pipe or a device under a picture's name would block or never end.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;

  ComPointer<IWICBitmapDecoder> decoder;
  ComPointer<IWICBitmapFrameDecode> frame;
  if (FAILED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out()))) {
    return false;
  }
  UINT width = 0;
  UINT height = 0;
  WICPixelFormatGUID format{};
  if (FAILED(frame->GetSize(&width, &height)) || width == 0 || height == 0 ||
      !ofPictureFits(width, height, maxSide) || FAILED(frame->GetPixelFormat(&format))) {
    return false;
  }
  const ofImageType type = storedLayout(factory, format);
  ComPointer<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), wicFormatOf(type), WICBitmapDitherTypeNone, nullptr,
                                   0.0, WICBitmapPaletteTypeCustom))) {
    return false;
  }
  const UINT stride = width * static_cast<UINT>(type);
  std::vector<unsigned char> data(static_cast<std::size_t>(stride) * height);
  if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(data.size()), data.data()))) {
    return false;
  }
  if (type != OF_IMAGE_GRAYSCALE) {
    for (std::size_t at = 0; at < data.size(); at += type) std::swap(data[at], data[at + 2]);
  }
  pixels.data = std::move(data);
  pixels.width = static_cast<int>(width);
  pixels.height = static_cast<int>(height);
  pixels.type = type;
  return true;
}
