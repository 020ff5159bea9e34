#pragma once
// A private working folder holding a copy of the game's data/, in which a test spoils or swaps
// one file the way a user might. Removed with everything in it at the end of the test.
#include <cstddef>
#include <filesystem>
#include <string>

// What a user may have left under a data file's name.
enum class Damage { missing, empty, truncated, randomBytes, otherFormat, folder, namedPipe };

std::string nameOf(Damage damage);

class DataFolder {
 public:
  DataFolder();
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& root() const { return directory; }
  std::filesystem::path data(const std::string& name) const { return directory / "data" / name; }

  // otherFormat puts `otherFormatFixture` (a path under tests/fixtures/robustness) in its place.
  void spoil(const std::string& name, Damage damage, const std::string& otherFormatFixture = "");
  void replace(const std::string& name, const std::filesystem::path& with);

 private:
  std::filesystem::path directory;
};

// Makes a folder the working directory for its lifetime.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path)
      : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous;
};

std::filesystem::path sourceTree();
std::filesystem::path robustnessFixture(const std::string& relativePath);
// `size` bytes from a fixed seed: the same "random" file in every run.
std::string randomBytes(std::size_t size, unsigned seed);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);
