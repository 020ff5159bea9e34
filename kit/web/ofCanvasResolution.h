#pragma once
// The canvas's backing store on a page: the size the page shows the canvas at, times the
// display's device pixel ratio, so that the frame is drawn at the display's own resolution (sharp
// edges and pictures on a phone or a high-density screen) rather than stretched by the browser;
// within a budget of pixels, and never fewer than the world's. The game's world keeps its own size:
// the frame's drawing is scaled onto the backing store, and the pointer's positions back into the
// world. Shown at its own size on a display of ratio 1 the backing store is the world, pixel for
// pixel.

// Makes the backing store fit the canvas as the page shows it now, for a world of that size; at
// the start of every frame, before anything is drawn.
void ofCanvasFitResolution(int worldWidth, int worldHeight);
int ofCanvasBackingWidth();
int ofCanvasBackingHeight();

// A point in backing-store pixels, as the browser's GLUT reports the pointer, in the world's.
void ofCanvasWorldPoint(int& x, int& y);
