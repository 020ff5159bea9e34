/*
 * Checks that ofToDataPath puts "data/" in front of relative names exactly once, while names
 * already under data/, absolute paths and names with a drive prefix come back unchanged.
 */
#include "ofDataPath.h"

#include <gtest/gtest.h>

namespace {

TEST(ofToDataPath, PutsRelativeNamesUnderTheDataFolderOnce) {
  const struct {
    const char* name;
    const char* resolved;
  } cases[] = {
      {"kitty.png", "data/kitty.png"},
      {"sounds/mew.mp3", "data/sounds/mew.mp3"},
      {"database.png", "data/database.png"},  // begins with "data" but not with the folder
      {"data/x", "data/x"},
      {"/abs", "/abs"},
      {"C:x", "C:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ofToDataPath(c.name), c.resolved) << c.name;
}

}  // namespace
