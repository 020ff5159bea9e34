/*
 * Saves the current directory, moves to the given one and moves back in the destructor, so the
 * directory is restored even when a test leaves by exception.
 */
#pragma once
// Makes a folder the working directory for its lifetime.
#include <filesystem>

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
