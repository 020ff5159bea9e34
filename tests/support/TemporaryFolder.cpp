#include "TemporaryFolder.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

// A name nobody holds yet, made where every platform the tests run on can: create_directory
// fails on a name that exists.
TemporaryFolder::TemporaryFolder(const std::string& stem) {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = fs::temp_directory_path() / (stem + "-" + std::to_string(entropy()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      root = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(root, ignored);
}
