/*
 * Prints colours as parenthesised decimal components; int{} widens each byte so the stream shows
 * numbers, not characters.
 */
#include "Colour.h"

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
  return out << "(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
             << ")";
}

std::ostream& operator<<(std::ostream& out, const Rgba& colour) {
  return out << "(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
             << ", " << int{colour.alpha} << ")";
}
