#pragma once
// Alpha blending as the drawing calls ask for it, switched on in the driver only where it can
// change a pixel. With source-alpha blending an opaque source replaces the destination exactly,
// so an untextured fill in an opaque colour is drawn with blending off: same pixels, and the
// software renderer skips reading the destination back.

// Blending off, in the driver too: the state every window starts with.
void ofBlendingReset();
// What ofEnableAlphaBlending asks for; the driver follows at the next draw that needs it.
void ofBlendingRequest();
// Told by ofSetColor whether the current colour's alpha is 1.
void ofBlendingSetColourOpaque(bool opaque);

// Called right before drawing: a fill in the current colour, or a textured picture.
void ofBlendingBeforeFill();
void ofBlendingBeforePicture();
