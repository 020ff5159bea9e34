#pragma once
// What every harness that runs the real game needs: the repository, a private folder and the
// game's environment.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

std::filesystem::path sourceTree();

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& stem);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return root; }

 private:
  std::filesystem::path root;
};

// A value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;
// The test's own environment with `changes` applied, as NAME=value entries.
std::vector<std::string> environmentWith(const EnvironmentChanges& changes);

std::string readFile(const std::filesystem::path& path);
