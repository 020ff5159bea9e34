#pragma once
// The frame's drawing on WebGL. Every rectangle drawn during a frame is gathered, in order, into
// one vertex array; at the frame's end (ofWebGlDrawBatch) the array is uploaded once and drawn
// with one call per run of rectangles that share a texture and blending. Coordinates are pixels of
// the game's window (its world), origin top-left; the viewport scales them onto the canvas.

// Makes the shader program, the buffers and the white texture that fills use; once the canvas's
// graphics context exists.
void ofWebGlSetup();
void ofWebGlSetWorldSize(int width, int height);
int ofWebGlWorldWidth();
int ofWebGlWorldHeight();

// Components 0..255, taken by the rectangles added after.
void ofWebGlSetColour(unsigned char red, unsigned char green, unsigned char blue,
                      unsigned char alpha);
// Whether the rectangles added after blend with source alpha.
void ofWebGlSetBlending(bool enabled);

// A rectangle in the current colour.
void ofWebGlAddFill(float left, float top, float right, float bottom);
// The whole texture stretched over the rectangle, its top row at `top`, tinted by the colour.
void ofWebGlAddPicture(unsigned int texture, float left, float top, float right, float bottom);

// Draws and empties what was gathered.
void ofWebGlDrawBatch();
