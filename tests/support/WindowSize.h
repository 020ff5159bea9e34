#pragma once
// The size of the window the game opens, in pixels.
inline constexpr int windowWidth = 1024;
inline constexpr int windowHeight = 764;
