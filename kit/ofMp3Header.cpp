#include "ofMp3Header.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {
// ID3v2 tags that precede the audio: "ID3", version, revision, flags, a 28-bit size in four
// 7-bit bytes, and a footer of 10 more bytes when flag bit 4 is set. 0 when the `length` bytes read
// hold no whole tag header.
long id3v2TagLength(const unsigned char* header, std::size_t length) {
  if (length < 10 || std::memcmp(header, "ID3", 3) != 0 || header[3] == 0xff || header[4] == 0xff) {
    return 0;
  }
  long size = 0;
  for (int i = 6; i < 10; ++i) {
    if (header[i] & 0x80) return 0;
    size = size * 128 + header[i];
  }
  const bool hasFooter = header[5] & 0x10;
  return 10 + size + (hasFooter ? 10 : 0);
}

// MPEG audio layer III with a listed bit rate and sample rate. mpg123 would take any layer and
// search the first kilobytes for something that looks like a frame, which in a WAV or Ogg file
// finds noise.
bool isLayer3FrameHeader(const unsigned char* header) {
  const bool sync = header[0] == 0xff && (header[1] & 0xe0) == 0xe0;
  const int version = (header[1] >> 3) & 3;
  const int layer = (header[1] >> 1) & 3;
  const int bitRateIndex = header[2] >> 4;
  const int sampleRateIndex = (header[2] >> 2) & 3;
  return sync && version != 1 && layer == 1 && bitRateIndex != 0 && bitRateIndex != 15 &&
         sampleRateIndex != 3;
}
}  // namespace

bool ofStartsWithMp3Frame(const std::string& path) {
  // A named pipe or a device under the sound's name would block or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) return false;
  unsigned char header[10];
  for (;;) {
    const std::size_t length = std::fread(header, 1, sizeof header, file.get());
    if (length < 4) return false;
    const long tagLength = id3v2TagLength(header, length);
    if (tagLength == 0) return isLayer3FrameHeader(header);
    if (std::fseek(file.get(), tagLength - static_cast<long>(sizeof header), SEEK_CUR) != 0) {
      return false;
    }
  }
}

bool ofStartsWithMp3Frame(const unsigned char* bytes, std::size_t size) {
  std::size_t offset = 0;
  for (;;) {
    if (size - offset < 4) return false;
    const long tagLength = id3v2TagLength(bytes + offset, size - offset);
    if (tagLength == 0) return isLayer3FrameHeader(bytes + offset);
    if (static_cast<std::size_t>(tagLength) > size - offset) return false;
    offset += static_cast<std::size_t>(tagLength);
  }
}
