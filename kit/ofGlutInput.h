#pragma once
// GLUT's mouse, keyboard and reshape events handed to the frame loop, for the desktop's and the
// web's windows alike; pointer positions in the game's window coordinates (ofPlatformWindowPoint).
#include "ofFrameLoop.h"

// Registers the forwarding callbacks with the current window. GLUT's callbacks carry no user
// pointer, so there is one such loop per process; it must outlive the window's events.
void ofForwardGlutInput(ofFrameLoop& loop);
