#pragma once
// Every data file name the game passes to the kit is resolved here: relative names are read from
// the "data" folder under the working directory.
#include <string>

std::string ofToDataPath(const std::string& fileName);
