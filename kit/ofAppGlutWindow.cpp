// The GLUT window: freeglut's on the desktop, emscripten's on a page's canvas. It forwards every
// event to the frame loop; what differs between the two is asked of the platform (ofPlatform.h).
#include "ofAppGlutWindow.h"

#include <GL/glut.h>

#include "ofGlutInput.h"
#include "ofGraphics.h"
#include "ofMath.h"
#include "ofPlatform.h"
#include "ofSoundSystem.h"

namespace {
// GLUT's callbacks carry no user pointer; there is one window per process.
ofFrameLoop* activeLoop = nullptr;

void onExitHandler() { activeLoop->exitHandler(); }
void onIdle() { activeLoop->idle(); }
void onDisplay() { activeLoop->display(); }

// The game's set-up takes long on a busy machine: a signal that came before it ends the game at
// once rather than after the first frame.
void endIfRequested() {
  if (ofPlatformEndRequested()) ofPlatformExit();
}
}  // namespace

void ofAppGlutWindow::setupOpenGL(int width, int height, ofWindowMode /*mode*/) {
  ofPlatformGuardStandardStreams();
  // Before glutInit: the signal is re-raised after every other exit-time clean-up.
  ofPlatformCatchEndingSignals();
  // The program's own command line is not GLUT's business.
  char programName[] = "kittypen";
  ofPlatformRequireDisplay(programName);
  char* arguments[] = {programName, nullptr};
  int argumentCount = 1;
  glutInit(&argumentCount, arguments);
  glutInitDisplayMode(ofPlatformWindowDisplayMode());
  // Without a window manager freeglut would put the window at (-1, -1), one pixel off screen.
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(width, height);
  glutCreateWindow("");
  ofPlatformNameWindow(programName);
  ofSetupGraphicDefaults();
  loop.setWindowSize(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void ofAppGlutWindow::runAppViaInfiniteLoop(ofBaseApp* app) {
  activeLoop = &loop;
  ofPlatformOnExit(onExitHandler);
  ofForwardGlutInput(loop);
  ofPlatformExitOnWindowClose();
  ofSeedRandom(ofPlatformTickCount());
  endIfRequested();
  loop.start(app);
  ofPlatformRunFrames(onIdle, onDisplay);
}

void ofAppGlutWindow::setVerticalSync(bool enabled) { ofPlatformSetSwapInterval(enabled ? 1 : 0); }

int ofAppGlutWindow::millisecondsNow() { return ofPlatformMilliseconds(); }
void ofAppGlutWindow::sleepMilliseconds(int milliseconds) {
  ofPlatformSleepMilliseconds(milliseconds);
}
void ofAppGlutWindow::beginFrame(int width, int height) { ofBeginFrame(width, height); }
void ofAppGlutWindow::swapBuffers() { glutSwapBuffers(); }
void ofAppGlutWindow::flushOutput() { ofPlatformFlushFrameOutput(); }
void ofAppGlutWindow::requestRedisplay() { ofPlatformRequestRedisplay(); }
void ofAppGlutWindow::exitProcess() { ofPlatformExit(); }
void ofAppGlutWindow::closeDevices() { ofSoundShutdown(); }
void ofAppGlutWindow::restIdleDevices() { ofSoundPauseWhileSilent(); }
bool ofAppGlutWindow::endRequested() { return ofPlatformEndRequested(); }
