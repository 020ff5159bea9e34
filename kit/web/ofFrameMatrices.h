#pragma once
// The matrices that make one unit one pixel of the game's window, origin top-left: the desktop's
// perspective view (60 degrees, the eye where the window fills the view), flipped. They are made as
// the browser's legacy-GL emulation made them for the earlier web build, each step in double
// precision and stored in single precision, so that every edge and every filtered texel lands
// where it did, to the last pixel.
#include <array>

struct ofFrameMatrices {
  std::array<float, 16> modelView;
  std::array<float, 16> projection;  // both column by column
};

ofFrameMatrices ofFrameMatricesFor(int width, int height);
