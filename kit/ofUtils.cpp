/*
 * Delegates to std::to_string, so -42 becomes "-42".
 */
#include "ofUtils.h"

std::string ofToString(int value) { return std::to_string(value); }
