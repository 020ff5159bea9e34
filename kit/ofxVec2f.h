/*
 * Componentwise single-precision 2-D arithmetic over ofPoint's x and y. Operators that return a
 * vector build it through the two-argument constructor, so its z is 0; +=, -= and set change only
 * x and y and keep whatever z was.
 */
#pragma once
// Single-precision 2-D vector; ofPoint carries a third component that 2-D code leaves at 0.
#include <cmath>

struct ofPoint {
  float x = 0, y = 0, z = 0;

  ofPoint() = default;
  ofPoint(float x, float y, float z = 0) : x(x), y(y), z(z) {}
};

struct ofxVec2f : ofPoint {
  ofxVec2f() = default;
  ofxVec2f(float x, float y) : ofPoint(x, y) {}

  ofxVec2f operator+(const ofxVec2f& other) const { return {x + other.x, y + other.y}; }
  ofxVec2f operator-(const ofxVec2f& other) const { return {x - other.x, y - other.y}; }
  ofxVec2f operator*(float factor) const { return {x * factor, y * factor}; }
  ofxVec2f operator/(float divisor) const { return {x / divisor, y / divisor}; }
  ofxVec2f& operator+=(const ofxVec2f& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  ofxVec2f& operator-=(const ofxVec2f& other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }

  // z plays no part: (3, 4) gives 5.
  float length() const { return std::sqrt(x * x + y * y); }
  void set(float newX, float newY) {
    x = newX;
    y = newY;
  }
};
