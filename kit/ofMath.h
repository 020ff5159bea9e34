#pragma once
// The kit's random numbers: one generator, seeded once at start, drawn 15 bits at a time.

// A source of draws, each uniform over 0..32767.
using ofRandomDraw = int (*)();

void ofSeedRandom(unsigned int seed);

// A float from the smaller bound up to just below the larger, bounds in either order.
// Equal bounds return the bound without drawing.
float ofRandom(float a, float b);

// Replaces the generator's draws, for tests; nullptr restores the runtime library's generator.
void ofSetRandomDraw(ofRandomDraw draw);
