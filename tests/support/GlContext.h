#pragma once
// A hidden window's graphics context for tests that make, draw or release textures.
// Needs a display; the test programs that use it run under their own Xvfb.

// The side of the context's square window, in pixels.
inline constexpr int glContextSize = 64;

// Creates the context on first use and keeps it current for the rest of the test program.
void ensureGlContext();
