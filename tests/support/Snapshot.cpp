/*
 * Every measurement walks one region, clipped to the snapshot, row by row and applies a PixelTest
 * made by exactly or near to each pixel. count and boundsOf are built on find. differences instead
 * compares this snapshot's pixels with another's at the same coordinates.
 */
#include "Snapshot.h"

#include <algorithm>
#include <cstdlib>

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << box.width() << "x" << box.height() << " at (" << box.left << ", " << box.top << ")";
}

PixelTest exactly(Rgb colour) {
  return [colour](Rgb pixel) { return pixel == colour; };
}

// Each component is checked on its own, so a pixel off by exactly `tolerance` in all three still
// passes.
PixelTest near(Rgb colour, int tolerance) {
  return [colour, tolerance](Rgb pixel) {
    return std::abs(pixel.red - colour.red) <= tolerance &&
           std::abs(pixel.green - colour.green) <= tolerance &&
           std::abs(pixel.blue - colour.blue) <= tolerance;
  };
}

Snapshot::Snapshot(int width, int height, std::vector<Rgb> pixels)
    : columns(width), rows(height), pixels(std::move(pixels)) {}

// Clamps the region so the loops never index outside the pixels: (-5, -5, 10, 10) on a 4 x 4
// snapshot becomes (0, 0, 4, 4). A box wholly outside clips to one with right <= left or bottom <=
// top, and the loops then visit nothing.
Box Snapshot::clipped(std::optional<Box> region) const {
  const Box area = region.value_or(whole());
  return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, columns),
          std::min(area.bottom, rows)};
}

std::vector<Point> Snapshot::find(const PixelTest& test, std::optional<Box> region) const {
  const Box area = clipped(region);
  std::vector<Point> found;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (test(at(x, y))) found.push_back({x, y});
    }
  }
  return found;
}

std::optional<Box> Snapshot::boundsOf(const PixelTest& test, std::optional<Box> region) const {
  const std::vector<Point> found = find(test, region);
  if (found.empty()) return std::nullopt;
  // Starts from the first match as a 1 x 1 box and widens it over every match: (2, 3) and (5, 1)
  // give left 2, top 1, right 6, bottom 4.
  Box bounds{found[0].x, found[0].y, found[0].x + 1, found[0].y + 1};
  for (const Point& point : found) {
    bounds.left = std::min(bounds.left, point.x);
    bounds.top = std::min(bounds.top, point.y);
    bounds.right = std::max(bounds.right, point.x + 1);
    bounds.bottom = std::max(bounds.bottom, point.y + 1);
  }
  return bounds;
}

int Snapshot::count(const PixelTest& test, std::optional<Box> region) const {
  return static_cast<int>(find(test, region).size());
}

int Snapshot::differences(const Snapshot& other, std::optional<Box> region) const {
  const Box area = clipped(region);
  int differing = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    // The region is clipped only to this snapshot's size, so `other` must be at least as large.
    for (int x = area.left; x < area.right; ++x) differing += at(x, y) != other.at(x, y) ? 1 : 0;
  }
  return differing;
}
