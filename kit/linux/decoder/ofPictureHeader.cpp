/*
 * Reads at most a limit of bytes from the start of a file, and records the file's full length so
 * the header can tell whether all of it fitted.
 */
#include "ofPictureHeader.h"

#include <algorithm>
#include <fstream>

ofPictureHeader::ofPictureHeader(const std::string& path, std::size_t limit) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamoff length = file.tellg();
  // An empty or unopenable file leaves no bytes and a zero length, so `whole()` is false.
  if (length <= 0) return;
  fileLength = static_cast<std::size_t>(length);
  bytes.resize(std::min(limit, fileLength));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Trims to the bytes actually read, so a short read leaves no zero padding that `has()` would
  // count.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
}
