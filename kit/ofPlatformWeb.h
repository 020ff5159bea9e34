#pragma once
// The frame's pace in a browser, where a page may not block: the browser calls back at each
// display refresh instead of the desktop's idle-and-sleep loop.

// Calls `frame` at the browser's animation frames, at most once per 16 ms on average whatever the
// display's refresh rate; never returns (the page's event loop goes on).
void ofPlatformRunAnimationFrames(void (*frame)());
// Stops the calls; the last frame drawn stays shown.
void ofPlatformStopAnimationFrames();
