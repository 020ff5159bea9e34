/*
 * Gives gmock a printer and two matchers for ofxVec2f. PrintTo prints nine significant digits, so
 * floats that differ only in low digits print differently. VectorEq compares both components with
 * ==, and VectorNear allows each component the tolerance on its own.
 */
#pragma once
// Matchers for the kit's 2-D vectors, printing both components when they fail.
#include <gmock/gmock.h>

#include <cmath>
#include <iomanip>
#include <ostream>

#include "ofxVec2f.h"

inline void PrintTo(const ofxVec2f& vector, std::ostream* out) {
  *out << std::setprecision(9) << "(" << vector.x << ", " << vector.y << ")";
}

MATCHER_P2(VectorEq, x, y,
           "is exactly (" + testing::PrintToString(x) + ", " + testing::PrintToString(y) + ")") {
  return arg.x == x && arg.y == y;
}

MATCHER_P3(VectorNear, x, y, tolerance,
           "is within " + testing::PrintToString(tolerance) + " of (" + testing::PrintToString(x) +
               ", " + testing::PrintToString(y) + ")") {
  // Each axis is checked separately: a vector 0.1 off on both axes passes a tolerance of 0.1,
  // though its distance is larger.
  return std::abs(arg.x - x) <= tolerance && std::abs(arg.y - y) <= tolerance;
}
