/*
 * Holds the window given to ofSetupOpenGL and passes the game's calls on to it; before set-up,
 * sizes read 0 and pace settings are ignored.
 */
#include "ofAppRunner.h"

namespace {
ofAppBaseWindow* window = nullptr;
}  // namespace

void ofSetupOpenGL(ofAppBaseWindow* newWindow, int width, int height, ofWindowMode mode) {
  window = newWindow;
  window->setupOpenGL(width, height, mode);
}

void ofRunApp(ofBaseApp* app) { window->runAppViaInfiniteLoop(app); }

int ofGetWidth() { return window ? window->getWidth() : 0; }
int ofGetHeight() { return window ? window->getHeight() : 0; }
void ofSetFrameRate(int framesPerSecond) {
  if (window) window->setFrameRate(framesPerSecond);
}
void ofSetVerticalSync(bool enabled) {
  if (window) window->setVerticalSync(enabled);
}
