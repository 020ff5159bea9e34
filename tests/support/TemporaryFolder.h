#pragma once
// A fresh folder under the temporary directory, removed with everything in it at the end.
#include <filesystem>
#include <string>

class TemporaryFolder {
 public:
  // The folder's name starts with `stem`.
  explicit TemporaryFolder(const std::string& stem);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return root; }

 private:
  std::filesystem::path root;
};
