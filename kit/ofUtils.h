#pragma once
#include <string>

// Decimal form of an integer: a minus sign when negative, no leading zeros.
std::string ofToString(int value);
