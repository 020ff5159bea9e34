/*
 * Makes the test program's GL context once, in a hidden freeglut window with double-buffered RGBA,
 * alpha and depth.
 */
#include "GlContext.h"

#include <GL/freeglut.h>

void ensureGlContext() {
  static const bool created = [] {
    // glutInit may rewrite its arguments, so they are writable arrays.
    char programName[] = "kittypen-tests";
    char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    glutInit(&argumentCount, arguments);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(glContextSize, glContextSize);
    glutCreateWindow("");
    return true;
  }();
  (void)created;
}
