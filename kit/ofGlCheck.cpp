#include "ofGlCheck.h"

#ifndef NDEBUG
#include <GL/gl.h>
#include <GL/glu.h>

#include "ofLog.h"

void ofCheckGlErrors(const char* batch) {
  // The flags are cleared one by one; a lost context can report an error for ever, so the loop
  // stops after as many as a driver keeps.
  constexpr int mostFlags = 8;
  for (int i = 0; i < mostFlags; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    ofLog(OF_LOG_ERROR, "OpenGL: %s after %s", reinterpret_cast<const char*>(gluErrorString(error)),
          batch);
  }
}
#endif
