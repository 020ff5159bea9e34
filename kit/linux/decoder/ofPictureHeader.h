#pragma once
// The first bytes of a picture file, read without trusting them: every read past the end gives
// zero, so a header reader can walk any bytes a file holds.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

class ofPictureHeader {
 public:
  // Reads up to `limit` bytes from the start of the file; none when it cannot be read.
  ofPictureHeader(const std::string& path, std::size_t limit);

  std::size_t size() const { return bytes.size(); }
  // Whether the whole file fitted within the limit.
  bool whole() const { return fileLength > 0 && bytes.size() == fileLength; }
  bool has(std::size_t at, std::size_t count) const { return at <= size() && count <= size() - at; }
  // Whether the bytes at `at` are those of the literal, every one of them: signatures hold zero
  // bytes ("MM\0*"), so the length is the literal's, not strlen's.
  template <std::size_t length>
  bool is(std::size_t at, const char (&text)[length]) const {
    return has(at, length - 1) && std::memcmp(&bytes[at], text, length - 1) == 0;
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
