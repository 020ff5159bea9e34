// Alpha blending as the drawing calls ask for it, told to the frame's batch, which switches it in
// the driver between runs of rectangles.
#include "ofBlending.h"

#include "ofWebGlBatch.h"

namespace {
bool requested = false;
bool colourOpaque = true;
}  // namespace

void ofBlendingReset() {
  requested = false;
  ofWebGlSetBlending(false);
}

void ofBlendingRequest() { requested = true; }

void ofBlendingSetColourOpaque(bool opaque) { colourOpaque = opaque; }

void ofBlendingBeforeFill() { ofWebGlSetBlending(requested && !colourOpaque); }

void ofBlendingBeforePicture() { ofWebGlSetBlending(requested); }
