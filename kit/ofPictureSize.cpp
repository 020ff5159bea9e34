#include "ofPictureSize.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
// Enough for a GIF's colour table and extensions, or a few MNG or JPEG 2000 boxes.
constexpr std::size_t headerBytes = 65536;
// XBM and MNG files are read whole, up to this much: an XBM's list of bytes and every MNG chunk's
// length are checked.
constexpr std::size_t wholeFileBytes = 16 << 20;

class Header {
 public:
  Header(const std::string& path, std::size_t limit) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff length = file.tellg();
    if (length <= 0) return;
    fileLength = static_cast<std::size_t>(length);
    bytes.resize(std::min(limit, fileLength));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  }

  std::size_t size() const { return bytes.size(); }
  bool whole() const { return fileLength > 0 && bytes.size() == fileLength; }
  bool has(std::size_t at, std::size_t count) const { return at <= size() && count <= size() - at; }
  bool is(std::size_t at, const char* text) const {
    return has(at, std::strlen(text)) && std::memcmp(&bytes[at], text, std::strlen(text)) == 0;
  }
  unsigned long byte(std::size_t at) const { return has(at, 1) ? bytes[at] : 0; }
  unsigned long littleEndian(std::size_t at, int count) const {
    unsigned long value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | byte(at + i);
    return value;
  }
  unsigned long bigEndian(std::size_t at, int count) const {
    unsigned long value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | byte(at + i);
    return value;
  }
  std::string text() const { return {bytes.begin(), bytes.end()}; }

 private:
  std::vector<unsigned char> bytes;
  std::size_t fileLength = 0;
};

using Size = std::optional<ofPictureSize>;

Size largest(Size a, ofPictureSize b) {
  if (!a) return b;
  return ofPictureSize{std::max(a->width, b.width), std::max(a->height, b.height)};
}

// The screen and the first image: FreeImage sizes the picture by either, depending on its flags.
Size gifSize(const Header& h) {
  if (!h.is(0, "GIF8") || !h.has(6, 7)) return std::nullopt;
  const ofPictureSize screen{h.littleEndian(6, 2), h.littleEndian(8, 2)};
  const unsigned long flags = h.byte(10);
  std::size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0);
  while (h.has(at, 1)) {
    if (h.byte(at) == 0x2c && h.has(at, 9)) {
      return largest(screen, {h.littleEndian(at + 5, 2), h.littleEndian(at + 7, 2)});
    }
    if (h.byte(at) != 0x21) break;
    at += 2;  // extension introducer and label, then data blocks up to an empty one
    while (h.has(at, 1) && h.byte(at) != 0) at += h.byte(at) + 1;
    ++at;
  }
  return std::nullopt;
}

// Chunks of MNG and of the PNG or JNG pictures it embeds: every size header counts. FreeImage
// allocates each chunk at the length it claims before reading it, so every length must fit.
Size mngSize(const Header& h) {
  if (!h.whole()) return std::nullopt;
  Size size;
  std::size_t at = 8;
  while (h.has(at, 12)) {
    const unsigned long length = h.bigEndian(at, 4);
    if (!h.has(at + 12, length)) return std::nullopt;
    if (h.is(at + 4, "MHDR") || h.is(at + 4, "IHDR") || h.is(at + 4, "JHDR")) {
      size = largest(size, {h.bigEndian(at + 8, 4), h.bigEndian(at + 12, 4)});
    }
    at += 12 + length;
  }
  return size;
}

// The codestream's own extent, which OpenJPEG decodes whatever a JP2 wrapper says.
Size codestreamSize(const Header& h, std::size_t at) {
  if (!h.has(at, 16) || h.bigEndian(at, 4) != 0xff4fff51) return std::nullopt;
  return ofPictureSize{h.bigEndian(at + 8, 4), h.bigEndian(at + 12, 4)};
}

// The image header box inside the JP2 header box, and the codestream box.
Size jp2Size(const Header& h) {
  Size header;
  for (std::size_t at = 0; h.has(at, 8);) {
    const unsigned long length = h.bigEndian(at, 4);
    if (h.is(at + 4, "jp2h")) {
      at += 8;
      continue;
    }
    if (h.is(at + 4, "ihdr") && h.has(at, 16)) {
      header = ofPictureSize{h.bigEndian(at + 12, 4), h.bigEndian(at + 8, 4)};
    }
    if (h.is(at + 4, "jp2c")) {
      const Size codestream = codestreamSize(h, at + 8);
      if (!header || !codestream) return std::nullopt;
      return largest(header, *codestream);
    }
    if (length < 8) break;
    at += length;
  }
  return std::nullopt;
}

Size iffSize(const Header& h) {
  if (!h.is(0, "FORM")) return std::nullopt;
  for (std::size_t at = 12; h.has(at, 12);) {
    if (h.is(at, "BMHD")) return ofPictureSize{h.bigEndian(at + 8, 2), h.bigEndian(at + 10, 2)};
    at += 8 + ((h.bigEndian(at + 4, 4) + 1) & ~1ul);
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

Size xbmSize(const Header& h) {
  const std::string text = h.text();
  const auto number = [&](const char* suffix) -> std::optional<unsigned long> {
    const std::size_t at = text.find(suffix);
    if (at == std::string::npos) return std::nullopt;
    return std::strtoul(text.c_str() + at + std::strlen(suffix), nullptr, 10);
  };
  const auto width = number("_width");
  const auto height = number("_height");
  if (!h.whole() || !width || !height || !xbmBytesComplete(text, *width, *height)) {
    return std::nullopt;
  }
  return ofPictureSize{*width, *height};
}

Size wbmpSize(const Header& h) {
  if (h.byte(0) != 0) return std::nullopt;
  std::size_t at = 1;
  while (h.byte(at) & 0x80) ++at;  // extension headers
  ++at;
  const auto multiByte = [&]() {
    unsigned long value = 0;
    for (int i = 0; i < 5 && h.has(at, 1); ++i) {
      const unsigned long part = h.byte(at++);
      value = value << 7 | (part & 0x7f);
      if (!(part & 0x80)) break;
    }
    return value;
  };
  const unsigned long width = multiByte();
  return ofPictureSize{width, multiByte()};
}
}  // namespace

bool ofTiffPlanesAreDecodable(const std::string& path) {
  const Header h(path, headerBytes);
  const bool little = h.is(0, "II*");
  if (!little && !h.is(0, "MM\0*")) return true;  // not a classic TIFF
  const auto number = [&](std::size_t at, int count) {
    return little ? h.littleEndian(at, count) : h.bigEndian(at, count);
  };
  const std::size_t directory = number(4, 4);
  const unsigned long entries = number(directory, 2);
  unsigned long bitsPerSample = 1;  // the defaults when the tags are absent
  unsigned long planarConfiguration = 1;
  for (unsigned long i = 0; i < entries && h.has(directory + 2 + i * 12, 12); ++i) {
    const std::size_t entry = directory + 2 + i * 12;
    const unsigned long tag = number(entry, 2);
    const unsigned long count = number(entry + 4, 4);
    // A short value lies in the entry itself; several lie at the offset it holds.
    const std::size_t value = count <= 2 ? entry + 8 : number(entry + 8, 4);
    if (tag == 0x102) bitsPerSample = number(value, 2);
    if (tag == 0x11c) planarConfiguration = number(entry + 8, 2);
  }
  if (planarConfiguration != 2) return true;
  // FreeImage copies planar samples whole bytes at a time, and only in these widths.
  const unsigned long bytes = bitsPerSample / 8;
  return bitsPerSample % 8 == 0 && (bytes == 1 || bytes == 2 || bytes == 3 || bytes == 4 ||
                                    bytes == 6 || bytes == 8 || bytes == 12 || bytes == 16);
}

std::optional<ofPictureSize> ofReadClaimedSize(const std::string& path, FREE_IMAGE_FORMAT format) {
  const Header h(path, format == FIF_XBM || format == FIF_MNG ? wholeFileBytes : headerBytes);
  switch (format) {
    case FIF_GIF: return gifSize(h);
    case FIF_DDS:
      if (!h.is(0, "DDS ")) return std::nullopt;
      return ofPictureSize{h.littleEndian(16, 4), h.littleEndian(12, 4)};
    case FIF_SGI:
      if (!h.has(0, 10)) return std::nullopt;
      return ofPictureSize{h.bigEndian(6, 2), h.bigEndian(8, 2)};
    case FIF_J2K: return codestreamSize(h, 0);
    case FIF_JP2: return jp2Size(h);
    case FIF_MNG: return mngSize(h);
    case FIF_IFF: return iffSize(h);
    case FIF_XBM: return xbmSize(h);
    case FIF_WBMP: return wbmpSize(h);
    case FIF_KOALA: return ofPictureSize{320, 200};  // a Commodore 64 screen, always
    default: return std::nullopt;
  }
}
