#pragma once
// Paths into the repository, whose root CTest names in KITTYPEN_SOURCE_DIR.
#include <filesystem>
#include <string>

// The repository's root; throws when the tests are not run through CTest.
std::filesystem::path sourceTree();
std::string sourcePath(const std::string& relative);

// A picture under tests/fixtures/images.
std::string imageFixture(const std::string& name);
// A file under tests/fixtures/robustness, such as "pictures/kitty.jpg".
std::filesystem::path robustnessFixture(const std::string& relativePath);
// The repository's own data file, such as "mew.mp3".
std::filesystem::path repositoryData(const std::string& name);
