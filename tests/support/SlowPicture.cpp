#include "SlowPicture.h"

#include <string>

#include "FileContents.h"

namespace {
constexpr int side = 1024;
constexpr int blocks = (side / 8) * (side / 8);

std::string bigEndian16(int value) {
  return {static_cast<char>(value >> 8 & 0xff), static_cast<char>(value & 0xff)};
}

std::string segment(unsigned char marker, const std::string& body) {
  return std::string{'\xff', static_cast<char>(marker)} +
         bigEndian16(static_cast<int>(body.size()) + 2) + body;
}

// A Huffman table holding one symbol, coded as the single bit 0.
std::string oneSymbolTable(char tableClass, char symbol) {
  return segment(0xc4, std::string{tableClass, '\x01'} + std::string(15, '\0') + symbol);
}
}  // namespace

void writeSlowPicture(const std::filesystem::path& path, int emptyScans) {
  std::string bytes = "\xff\xd8";
  bytes += segment(0xdb, std::string(1, '\0') + std::string(64, '\x01'));
  bytes += segment(
      0xc2, "\x08" + bigEndian16(side) + bigEndian16(side) + "\x01\x01\x11" + std::string(1, '\0'));
  // Every block's DC difference is 0: one zero bit a block.
  bytes += oneSymbolTable('\0', '\0');
  bytes += segment(0xda, std::string("\x01\x01", 2) + std::string(4, '\0'));
  bytes += std::string(blocks / 8, '\0');
  // Each empty scan is one end-of-band run over all the blocks: the symbol for a run of 2^14 and
  // 14 zero bits, padded with ones.
  bytes += oneSymbolTable('\x10', '\xe0');
  const std::string emptyScan =
      segment(0xda, std::string("\x01\x01\x00\x01\x3f\x00", 6)) + std::string("\x00\x01", 2);
  for (int scan = 0; scan < emptyScans; ++scan) bytes += emptyScan;
  bytes += "\xff\xd9";
  writeFile(path, bytes);
}
