#pragma once
// Colours as the tests compare them: 8-bit components, printed as numbers in failure messages.
#include <compare>
#include <cstdint>
#include <ostream>

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  auto operator<=>(const Rgb&) const = default;
};

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
  auto operator<=>(const Rgba&) const = default;
  Rgb colour() const { return {red, green, blue}; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);
std::ostream& operator<<(std::ostream& out, const Rgba& colour);
