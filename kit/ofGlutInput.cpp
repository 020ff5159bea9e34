/*
 * Turns GLUT's plain-function callbacks into calls on one frame loop: ofForwardGlutInput stores
 * the loop in a file-level pointer, then registers each forwarder, and the mouse forwarders pass
 * positions through ofPlatformWindowPoint first.
 */
#include "ofGlutInput.h"

#include <GL/glut.h>

#include "ofPlatform.h"

namespace {
ofFrameLoop* inputLoop = nullptr;

void onMouse(int button, int state, int x, int y) {
  ofPlatformWindowPoint(x, y);
  inputLoop->mouseButton(button, state == GLUT_DOWN, x, y);
}
void onMotion(int x, int y) {
  ofPlatformWindowPoint(x, y);
  // GLUT calls the motion callback only while a button is held and the passive one otherwise,
  // hence true here and false below.
  inputLoop->mouseMotion(x, y, true);
}
void onPassiveMotion(int x, int y) {
  ofPlatformWindowPoint(x, y);
  inputLoop->mouseMotion(x, y, false);
}
void onKeyboard(unsigned char key, int, int) { inputLoop->keyDown(key); }
void onKeyboardUp(unsigned char key, int, int) { inputLoop->keyUp(key); }
void onSpecial(int code, int, int) { inputLoop->specialKeyDown(code); }
void onSpecialUp(int code, int, int) { inputLoop->specialKeyUp(code); }
void onReshape(int width, int height) { inputLoop->reshape(width, height); }
}  // namespace

void ofForwardGlutInput(ofFrameLoop& loop) {
  inputLoop = &loop;
  glutMouseFunc(onMouse);
  glutMotionFunc(onMotion);
  glutPassiveMotionFunc(onPassiveMotion);
  glutKeyboardFunc(onKeyboard);
  glutKeyboardUpFunc(onKeyboardUp);
  glutSpecialFunc(onSpecial);
  glutSpecialUpFunc(onSpecialUp);
  glutReshapeFunc(onReshape);
}
