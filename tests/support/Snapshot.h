#pragma once
// One picture of the game's window as the X server shows it, with the few measurements the tests
// make on it.
#include <compare>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "Colour.h"

struct Point {
  int x = 0, y = 0;
};

// Columns left..right-1 and rows top..bottom-1.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
  auto operator<=>(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

using PixelTest = std::function<bool(Rgb)>;
PixelTest exactly(Rgb colour);
// Every component within `tolerance` of the colour's.
PixelTest near(Rgb colour, int tolerance);

class Snapshot {
 public:
  Snapshot(int width, int height, std::vector<Rgb> pixels);

  int width() const { return columns; }
  int height() const { return rows; }
  Box whole() const { return {0, 0, columns, rows}; }
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * columns + x]; }

  // The smallest box around the pixels inside `region` that pass the test; nullopt if none does.
  std::optional<Box> boundsOf(const PixelTest& test, std::optional<Box> region = {}) const;
  int count(const PixelTest& test, std::optional<Box> region = {}) const;
  // Pixels in `region` that pass the test, top row first.
  std::vector<Point> find(const PixelTest& test, std::optional<Box> region = {}) const;
  // The number of pixels that differ between two snapshots of the same size.
  int differences(const Snapshot& other, std::optional<Box> region = {}) const;

 private:
  Box clipped(std::optional<Box> region) const;

  int columns;
  int rows;
  std::vector<Rgb> pixels;
};
