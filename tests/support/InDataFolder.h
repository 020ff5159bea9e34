#pragma once
// A test inside its own working folder with a copy of the game's data/: the kit's loaders read
// "data/<name>" relative to the working directory.
#include <gtest/gtest.h>

#include "DataFolder.h"

class InDataFolder : public testing::Test {
 protected:
  DataFolder data;
  WorkingDirectory inside{data.root()};
};
