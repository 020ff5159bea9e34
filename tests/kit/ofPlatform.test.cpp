// What every platform's clock and sleep promise the frame loop.
#include "ofPlatform.h"

#include <gtest/gtest.h>

namespace {
TEST(ofPlatformSleepMilliseconds, ANegativeOrZeroDurationReturnsAtOnce) {
  const int before = ofPlatformMilliseconds();
  for (const int milliseconds : {0, -1, -1000, -2147483647}) {
    ofPlatformSleepMilliseconds(milliseconds);
  }
  // Generous: what matters is that it comes back at all rather than spin for ever.
  EXPECT_LT(ofPlatformMilliseconds() - before, 10000);
}

TEST(ofPlatformSleepMilliseconds, SleepsAtLeastAsLongAsAsked) {
  const int before = ofPlatformMilliseconds();
  ofPlatformSleepMilliseconds(30);
  const int slept = static_cast<int>(static_cast<unsigned>(ofPlatformMilliseconds()) -
                                     static_cast<unsigned>(before));
  EXPECT_GE(slept, 30);
}
}  // namespace
