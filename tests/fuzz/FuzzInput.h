#pragma once
// The loaders read files by name; a fuzz input becomes an anonymous in-memory file that they can
// open through /proc/self/fd.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : descriptor(memfd_create("fuzz-input", MFD_CLOEXEC)) {
    std::size_t written = 0;
    while (descriptor >= 0 && written < size) {
      const ssize_t step = write(descriptor, data + written, size - written);
      if (step <= 0) break;
      written += static_cast<std::size_t>(step);
    }
  }
  ~FuzzInput() {
    if (descriptor >= 0) close(descriptor);
  }
  FuzzInput(const FuzzInput&) = delete;
  FuzzInput& operator=(const FuzzInput&) = delete;

  std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor); }

 private:
  int descriptor;
};
