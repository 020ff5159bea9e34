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

// The file's bytes in this process's memory, read where WIC asks for them, whatever position the
// file's handle was left at.
class MappedFile {
 public:
  explicit MappedFile(HANDLE file) {
    LARGE_INTEGER size{};
    // A named pipe or a device under a picture's name would block or never end; and a file past
    // what WIC reads from memory is past any picture within the budget.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart <= 0 ||
        size.QuadPart > MAXDWORD) {
      return;
    }
    mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping) view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (view) length = static_cast<DWORD>(size.QuadPart);
  }
  ~MappedFile() {
    if (view) UnmapViewOfFile(view);
    if (mapping) CloseHandle(mapping);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  BYTE* bytes() const { return static_cast<BYTE*>(view); }
  DWORD size() const { return length; }

 private:
  HANDLE mapping = nullptr;
  void* view = nullptr;
  DWORD length = 0;
};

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

bool ofDecodePicture(HANDLE file, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  IWICImagingFactory* factory = imagingFactory();
  if (!factory) return false;
  // A file the game could not lend is no picture either.
  const MappedFile mapped(file);
  if (!mapped.bytes()) return false;

  ComPointer<IWICStream> stream;
  ComPointer<IWICBitmapDecoder> decoder;
  ComPointer<IWICBitmapFrameDecode> frame;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(mapped.bytes(), mapped.size())) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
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
