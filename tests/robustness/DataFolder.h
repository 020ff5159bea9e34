#pragma once
// A private working folder holding a copy of the game's data/, in which a test spoils or swaps
// one file the way a user might. Removed with everything in it at the end of the test.
#include <cstddef>
#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "WorkingDirectory.h"

// What a user may have left under a data file's name.
enum class Damage { missing, empty, truncated, randomBytes, otherFormat, folder, namedPipe };

std::string nameOf(Damage damage);

class DataFolder {
 public:
  DataFolder();

  const std::filesystem::path& root() const { return directory.path(); }
  std::filesystem::path data(const std::string& name) const { return root() / "data" / name; }

  // otherFormat puts `otherFormatFixture` (a path under tests/fixtures/robustness) in its place.
  void spoil(const std::string& name, Damage damage, const std::string& otherFormatFixture = "");
  void replace(const std::string& name, const std::filesystem::path& with);

 private:
  TemporaryFolder directory{"kittypen-data"};
};

std::filesystem::path robustnessFixture(const std::string& relativePath);
// `size` bytes from a fixed seed: the same "random" file in every run.
std::string randomBytes(std::size_t size, unsigned seed);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
