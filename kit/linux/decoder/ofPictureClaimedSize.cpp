#include "ofPictureClaimedSize.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ofPictureHeader.h"

namespace {
// Enough for a GIF's colour table and extensions, or a few MNG or JPEG 2000 boxes.
constexpr std::size_t headerBytes = 65536;
// XBM and MNG files are read whole, up to this much: an XBM's list of bytes and every MNG chunk's
// length are checked.
constexpr std::size_t wholeFileBytes = 16 << 20;

using Size = std::optional<ofPictureSize>;

Size largest(Size a, ofPictureSize b) {
  if (!a) return b;
  return ofPictureSize{std::max(a->width, b.width), std::max(a->height, b.height)};
}

// The screen and the first image: FreeImage sizes the picture by either, depending on its flags.
Size gifSize(const ofPictureHeader& header) {
  if (!header.is(0, "GIF8") || !header.has(6, 7)) return std::nullopt;
  const ofPictureSize screen{header.littleEndian(6, 2), header.littleEndian(8, 2)};
  const unsigned long flags = header.byte(10);
  std::size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0);
  while (header.has(at, 1)) {
    if (header.byte(at) == 0x2c && header.has(at, 9)) {
      return largest(screen, {header.littleEndian(at + 5, 2), header.littleEndian(at + 7, 2)});
    }
    if (header.byte(at) != 0x21) break;
    at += 2;  // extension introducer and label, then data blocks up to an empty one
    while (header.has(at, 1) && header.byte(at) != 0) at += header.byte(at) + 1;
    ++at;
  }
  return std::nullopt;
}

// Chunks of MNG and of the PNG or JNG pictures it embeds: every size header counts. FreeImage
// allocates each chunk at the length it claims before reading it, so every length must fit.
Size mngSize(const ofPictureHeader& header) {
  if (!header.whole()) return std::nullopt;
  Size size;
  std::size_t at = 8;
  while (header.has(at, 12)) {
    const unsigned long length = header.bigEndian(at, 4);
    if (!header.has(at + 12, length)) return std::nullopt;
    if (header.is(at + 4, "MHDR") || header.is(at + 4, "IHDR") || header.is(at + 4, "JHDR")) {
      size = largest(size, {header.bigEndian(at + 8, 4), header.bigEndian(at + 12, 4)});
    }
    at += 12 + length;
  }
  return size;
}

// The codestream's own extent, which OpenJPEG decodes whatever a JP2 wrapper says.
Size codestreamSize(const ofPictureHeader& header, std::size_t at) {
  if (!header.has(at, 16) || header.bigEndian(at, 4) != 0xff4fff51) return std::nullopt;
  return ofPictureSize{header.bigEndian(at + 8, 4), header.bigEndian(at + 12, 4)};
}

// The image header box inside the JP2 header box, and the codestream box.
Size jp2Size(const ofPictureHeader& header) {
  Size imageHeader;
  for (std::size_t at = 0; header.has(at, 8);) {
    const unsigned long length = header.bigEndian(at, 4);
    if (header.is(at + 4, "jp2h")) {
      at += 8;
      continue;
    }
    if (header.is(at + 4, "ihdr") && header.has(at, 16)) {
      imageHeader = ofPictureSize{header.bigEndian(at + 12, 4), header.bigEndian(at + 8, 4)};
    }
    if (header.is(at + 4, "jp2c")) {
      const Size codestream = codestreamSize(header, at + 8);
      if (!imageHeader || !codestream) return std::nullopt;
      return largest(imageHeader, *codestream);
    }
    if (length < 8) break;
    at += length;
  }
  return std::nullopt;
}

Size iffSize(const ofPictureHeader& header) {
  if (!header.is(0, "FORM")) return std::nullopt;
  for (std::size_t at = 12; header.has(at, 12);) {
    if (header.is(at, "BMHD"))
      return ofPictureSize{header.bigEndian(at + 8, 2), header.bigEndian(at + 10, 2)};
    at += 8 + ((header.bigEndian(at + 4, 4) + 1) & ~1ul);
  }
  return std::nullopt;
}

// FreeImage's XBM reader never returns from a bitmap whose list of bytes runs short or holds
// anything but hexadecimal numbers, so such a list counts as an unreadable header.
bool xbmBytesComplete(const std::string& text, unsigned long width, unsigned long height) {
  const std::size_t open = text.find('{');
  const std::size_t close = text.find('}', open);
  if (open == std::string::npos || close == std::string::npos) return false;
  unsigned long count = 0;
  for (std::size_t at = open + 1; at < close;) {
    const unsigned char c = text[at];
    if (std::isspace(c) || c == ',') {
      ++at;
      continue;
    }
    if (text.compare(at, 2, "0x") != 0 && text.compare(at, 2, "0X") != 0) return false;
    at += 2;
    const std::size_t digits = at;
    while (at < close && std::isxdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == digits) return false;
    ++count;
  }
  return count >= (width + 7) / 8 * height;
}

Size xbmSize(const ofPictureHeader& header) {
  const std::string text = header.text();
  const auto number = [&](const char* suffix) -> std::optional<unsigned long> {
    const std::size_t at = text.find(suffix);
    if (at == std::string::npos) return std::nullopt;
    return std::strtoul(text.c_str() + at + std::strlen(suffix), nullptr, 10);
  };
  const auto width = number("_width");
  const auto height = number("_height");
  if (!header.whole() || !width || !height || !xbmBytesComplete(text, *width, *height)) {
    return std::nullopt;
  }
  return ofPictureSize{*width, *height};
}

Size wbmpSize(const ofPictureHeader& header) {
  if (header.byte(0) != 0) return std::nullopt;
  std::size_t at = 1;
  while (header.byte(at) & 0x80) ++at;  // extension headers
  ++at;
  const auto multiByte = [&]() {
    unsigned long value = 0;
    for (int i = 0; i < 5 && header.has(at, 1); ++i) {
      const unsigned long part = header.byte(at++);
      value = value << 7 | (part & 0x7f);
      if (!(part & 0x80)) break;
    }
    return value;
  };
  const unsigned long width = multiByte();
  return ofPictureSize{width, multiByte()};
}
}  // namespace

std::optional<ofPictureSize> ofReadClaimedSize(const std::string& path, FREE_IMAGE_FORMAT format) {
  const ofPictureHeader header(
      path, format == FIF_XBM || format == FIF_MNG ? wholeFileBytes : headerBytes);
  switch (format) {
    case FIF_GIF: return gifSize(header);
    case FIF_DDS:
      if (!header.is(0, "DDS ")) return std::nullopt;
      return ofPictureSize{header.littleEndian(16, 4), header.littleEndian(12, 4)};
    case FIF_SGI:
      if (!header.has(0, 10)) return std::nullopt;
      return ofPictureSize{header.bigEndian(6, 2), header.bigEndian(8, 2)};
    case FIF_J2K: return codestreamSize(header, 0);
    case FIF_JP2: return jp2Size(header);
    case FIF_MNG: return mngSize(header);
    case FIF_IFF: return iffSize(header);
    case FIF_XBM: return xbmSize(header);
    case FIF_WBMP: return wbmpSize(header);
    case FIF_KOALA: return ofPictureSize{320, 200};  // a Commodore 64 screen, always
    default: return std::nullopt;
  }
}
