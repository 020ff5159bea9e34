#include "ofMp3Header.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "ofMp3Layout.h"

bool ofStartsWithMp3Frame(const std::string& path) {
  // A named pipe or a device under the sound's name would block or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) return false;
  // Only the first bytes of the audio, past any tags, are read: not the whole of a long file.
  unsigned char header[10];
  for (;;) {
    const std::size_t length = std::fread(header, 1, sizeof header, file.get());
    const std::size_t tagLength = ofId3v2TagLength(header, length);
    if (tagLength == 0) return ofReadMp3Frame(header, length).has_value();
    const long skip = static_cast<long>(tagLength - sizeof header);
    if (std::fseek(file.get(), skip, SEEK_CUR) != 0) return false;
  }
}

bool ofStartsWithMp3Frame(const unsigned char* bytes, std::size_t size) {
  std::size_t offset = 0;
  for (;;) {
    const std::size_t tagLength = ofId3v2TagLength(bytes + offset, size - offset);
    if (tagLength == 0) return ofReadMp3Frame(bytes + offset, size - offset).has_value();
    if (tagLength > size - offset) return false;
    offset += tagLength;
  }
}
