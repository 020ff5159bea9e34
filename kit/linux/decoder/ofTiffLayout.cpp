#include "ofTiffLayout.h"

#include "ofPictureHeader.h"

namespace {
// The first directory sits near the start of the files FreeImage is given to read.
constexpr std::size_t headerBytes = 65536;
}  // namespace

bool ofTiffPlanesAreDecodable(const std::string& path) {
  const ofPictureHeader header(path, headerBytes);
  const bool little = header.is(0, "II*");
  if (!little && !header.is(0, "MM\0*")) return true;  // not a classic TIFF
  const auto number = [&](std::size_t at, int count) {
    return little ? header.littleEndian(at, count) : header.bigEndian(at, count);
  };
  const std::size_t directory = number(4, 4);
  const unsigned long entries = number(directory, 2);
  unsigned long bitsPerSample = 1;  // the defaults when the tags are absent
  unsigned long planarConfiguration = 1;
  for (unsigned long i = 0; i < entries && header.has(directory + 2 + i * 12, 12); ++i) {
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
