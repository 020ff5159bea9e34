// The end of a frame on a page. The browser shows the canvas once the frame's callback returns,
// so emscripten's glutSwapBuffers does nothing; the kit's own draws the frame's batch there, and
// hands the page the frame's text if it changed.
#include <GL/glut.h>

#include "ofFrameText.h"
#include "ofWebGlBatch.h"

void glutSwapBuffers() {
  ofWebGlDrawBatch();
  ofFrameTextPublish();
}
