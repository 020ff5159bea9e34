#include "ofMath.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {
// One rand() yields RAND_MAX + 1 values: 2^31 with glibc and musl (emscripten), 2^15 with Windows's
// C runtime. A draw is its top 15 bits, the better-mixed ones where it yields more.
constexpr unsigned long long runtimeValues = static_cast<unsigned long long>(RAND_MAX) + 1;
static_assert(std::has_single_bit(runtimeValues), "rand() must yield whole bits");
constexpr int runtimeBits = std::bit_width(runtimeValues) - 1;
constexpr int drawBits = 15;
static_assert(runtimeBits >= drawBits, "rand() must yield at least 15 bits");

int runtimeDraw() { return std::rand() >> (runtimeBits - drawBits); }

ofRandomDraw currentDraw = runtimeDraw;
}  // namespace

void ofSeedRandom(unsigned int seed) { std::srand(seed); }

void ofSetRandomDraw(ofRandomDraw draw) { currentDraw = draw ? draw : runtimeDraw; }

float ofRandom(float a, float b) {
  if (a == b) return a;
  const float low = std::min(a, b);
  const float span = std::max(a, b) - low;
  const float scaled = static_cast<float>(currentDraw()) * span;
  return low + scaled / 32768.0f;
}
