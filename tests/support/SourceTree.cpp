/*
 * Every path starts from KITTYPEN_SOURCE_DIR, read anew on each call, so each helper throws when
 * the variable is not set.
 */
#include "SourceTree.h"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

fs::path sourceTree() {
  const char* root = std::getenv("KITTYPEN_SOURCE_DIR");
  if (!root)
    throw std::runtime_error("KITTYPEN_SOURCE_DIR is not set; run the tests through ctest");
  return root;
}

std::string sourcePath(const std::string& relative) { return (sourceTree() / relative).string(); }

// Returns a string, not a path, because it goes through sourcePath.
std::string imageFixture(const std::string& name) {
  return sourcePath("tests/fixtures/images/" + name);
}

fs::path robustnessFixture(const std::string& relativePath) {
  return sourceTree() / "tests" / "fixtures" / "robustness" / relativePath;
}

fs::path repositoryData(const std::string& name) { return sourceTree() / "data" / name; }
