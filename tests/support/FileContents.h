#pragma once
// A whole file's bytes, read or written in one go.
#include <filesystem>
#include <string>

// Empty when the file cannot be read.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
