#include "ofMath.h"

#include <algorithm>
#include <cstdlib>

namespace {
// glibc's rand() yields 31 bits; its high 15 bits are the better-mixed ones.
int runtimeDraw() { return std::rand() >> 16; }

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
