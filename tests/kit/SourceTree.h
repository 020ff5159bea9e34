/*
 * Turns repository-relative paths into absolute ones under KITTYPEN_SOURCE_DIR, so fixtures are
 * found whatever folder the test runs in.
 */
#pragma once
// Paths into the repository, which CTest names in KITTYPEN_SOURCE_DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline std::string sourcePath(const std::string& relative) {
  const char* root = std::getenv("KITTYPEN_SOURCE_DIR");
  // Without the variable the test is marked failed but carries on, with the bare relative path
  // resolved against the current folder.
  if (!root) {
    ADD_FAILURE() << "KITTYPEN_SOURCE_DIR is not set; run the tests through ctest";
    return relative;
  }
  return std::string(root) + "/" + relative;
}

inline std::string imageFixture(const std::string& name) {
  return sourcePath("tests/fixtures/images/" + name);
}
