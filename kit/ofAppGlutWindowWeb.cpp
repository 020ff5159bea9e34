// The GLUT window in a browser: emscripten's GLUT (no freeglut extensions) on the page's canvas,
// forwarding every event to the frame loop. The browser's animation frames drive the frames.
#include <GL/glut.h>

#include "ofAppGlutWindow.h"
#include "ofGlutInput.h"
#include "ofGraphics.h"
#include "ofMath.h"
#include "ofPlatform.h"
#include "ofPlatformWeb.h"
#include "ofSoundSystem.h"

namespace {
// GLUT's callbacks carry no user pointer; there is one window per page.
ofFrameLoop* activeLoop = nullptr;
bool redisplayRequested = false;
bool ended = false;

void onFrame() {
  activeLoop->idle();
  if (!redisplayRequested) return;
  redisplayRequested = false;
  activeLoop->display();
}
}  // namespace

void ofAppGlutWindow::setupOpenGL(int width, int height, ofWindowMode /*mode*/) {
  char programName[] = "kittypen";
  char* arguments[] = {programName, nullptr};
  int argumentCount = 1;
  glutInit(&argumentCount, arguments);
  // No alpha: the page would show through wherever blending leaves the canvas translucent.
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(width, height);
  glutCreateWindow("");
  ofSetupGraphicDefaults();
  loop.setWindowSize(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* app) {
  activeLoop = &loop;
  ofForwardGlutInput(loop);
  ofSeedRandom(ofPlatformTickCount());
  loop.start(app);
  ofPlatformRunAnimationFrames(onFrame);
}

void ofAppGlutWindow::setVerticalSync(bool enabled) { ofPlatformSetSwapInterval(enabled ? 1 : 0); }

int ofAppGlutWindow::millisecondsNow() { return ofPlatformMilliseconds(); }
void ofAppGlutWindow::sleepMilliseconds(int milliseconds) {
  ofPlatformSleepMilliseconds(milliseconds);
}
void ofAppGlutWindow::beginFrame(int width, int height) { ofBeginFrame(width, height); }
void ofAppGlutWindow::swapBuffers() { glutSwapBuffers(); }
void ofAppGlutWindow::requestRedisplay() { redisplayRequested = true; }

// A page cannot close itself: the frames stop with the last one shown, and the game ends as it
// does at the desktop's exit. Later events find no game and are ignored.
void ofAppGlutWindow::exitProcess() {
  if (ended) return;
  ended = true;
  ofPlatformStopAnimationFrames();
  loop.exitHandler();
}
void ofAppGlutWindow::closeDevices() { ofSoundShutdown(); }
void ofAppGlutWindow::restIdleDevices() { ofSoundPauseWhileSilent(); }
// A page has no signals to end it.
bool ofAppGlutWindow::endRequested() { return false; }
