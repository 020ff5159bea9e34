#pragma once
// What a drawing put on the test's graphics context, read back.
#include <functional>
#include <vector>

// Begins a frame with the kit's screen set-up in opaque white (so pictures show untinted), runs
// `draw`, and reads back the top-left width x height pixels as RGBA, top row first.
std::vector<unsigned char> drawnPixels(const std::function<void()>& draw, int width, int height);
