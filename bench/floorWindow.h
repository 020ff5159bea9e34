#pragma once
// What both floor programs share with the game and with each other: its window, its 16 ms
// frame-rate cap, eight count lines a frame, and Escape or closing the window to end. Plain GLUT,
// none of the kit.

inline constexpr int floorWindowWidth = 1024;
inline constexpr int floorWindowHeight = 764;

// Opens the game's double-buffered RGBA window with alpha and depth at (0, 0); its graphics
// context is current when this returns.
void floorOpenWindow(const char* programName);

// Runs the frames: each one calls `draw`, prints the eight count lines and swaps. Never returns.
[[noreturn]] void floorRunFrames(void (*draw)());
