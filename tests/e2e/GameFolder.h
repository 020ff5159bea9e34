#pragma once
// A fresh working directory for one run of the game: a `data` folder holding the chosen data files,
// copied from the repository or made by the test. Removed with everything in it at the end.
#include <cstdint>
#include <filesystem>
#include <string>

#include "GameHarness.h"

struct Rgba {
  std::uint8_t red, green, blue, alpha;
};

class GameFolder {
 public:
  GameFolder();

  const std::filesystem::path& path() const { return root.path(); }
  std::filesystem::path dataFile(const std::string& name) const { return path() / "data" / name; }

  // Copies the repository's data/<name>.
  void copyData(const std::string& name);
  // Writes data/<name> as a PNG picture of one colour.
  void writePicture(const std::string& name, int width, int height, Rgba colour);

 private:
  TemporaryFolder root{"kittypen-e2e"};
};

// The repository's own data file.
std::filesystem::path repositoryData(const std::string& name);
