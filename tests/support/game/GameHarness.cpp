/*
 * Gives the game harnesses the repository root from KITTYPEN_SOURCE_DIR, a folder made by mkdtemp
 * and removed with its contents, an environment for the game built from this process's environ,
 * and a reader for whole files.
 */
#include "GameHarness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

fs::path sourceTree() {
  const char* root = std::getenv("KITTYPEN_SOURCE_DIR");
  if (!root) throw std::runtime_error("KITTYPEN_SOURCE_DIR is not set");
  return root;
}

TemporaryFolder::TemporaryFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / stem).string() + "-XXXXXX";
  // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, so
  // `pattern` itself becomes the path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // An entry is dropped when its name, the text before the first '=', is a key in `changes`,
    // whether the change sets or removes it; set values are then added in the map's sorted name
    // order.
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Streaming the whole buffer copies the file byte for byte; a missing file gives an empty
  // string.
  text << in.rdbuf();
  return text.str();
}
