/*
 * Switches GL_BLEND from two flags, whether blending was asked for and whether the colour is
 * opaque, calling the driver only when the wanted state differs from the one it last set.
 */
#include "ofBlending.h"

#include <GL/gl.h>

namespace {
bool requested = false;
bool colourOpaque = true;
bool enabledInDriver = false;

void setDriverBlending(bool enabled) {
  if (enabled == enabledInDriver) return;
  if (enabled) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  enabledInDriver = enabled;
}
}  // namespace

void ofBlendingReset() {
  glDisable(GL_BLEND);
  requested = false;
  enabledInDriver = false;
}

void ofBlendingRequest() { requested = true; }

void ofBlendingSetColourOpaque(bool opaque) { colourOpaque = opaque; }

void ofBlendingBeforeFill() { setDriverBlending(requested && !colourOpaque); }

void ofBlendingBeforePicture() { setDriverBlending(requested); }
