/*
 * Runs the game's turns. idle paces the frame, updates the game and asks for a redraw; display
 * draws, flushes output and swaps. Key callbacks reach the game only while it exists. exitHandler
 * deletes the game at most once, and it closes the devices on every call.
 */
#include "ofFrameLoop.h"

#include "ofLog.h"

void ofFrameLoop::setWindowSize(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
}

void ofFrameLoop::setFrameRate(int framesPerSecond) {
  frameRateCapped = framesPerSecond != 0;
  // 0 turns the cap off. For example, 60 gives (1/60)*1000 = 16.67, which is cut to 16 ms.
  if (frameRateCapped) millisecondsPerFrame = static_cast<int>((1.0 / framesPerSecond) * 1000.0);
}

void ofFrameLoop::start(ofBaseApp* game) {
  app = game;
  app->cursorX = 0;
  app->cursorY = 0;
  timeOrigin = services.millisecondsNow();
  app->onSetup();
  app->onUpdate();
}

void ofFrameLoop::idle() {
  // Ending on request takes Escape's way out, so output is flushed and the sound device released.
  if (services.endRequested()) {
    services.exitProcess();
    return;
  }
  // The first frame is never delayed. After that, with 16 ms per frame and 10 elapsed, the loop
  // sleeps 6.
  if (frameRateCapped && frameCount != 0) {
    const int elapsed = millisecondsBetween(previousIdleTime, millisecondsSinceOrigin());
    if (elapsed <= millisecondsPerFrame) services.sleepMilliseconds(millisecondsPerFrame - elapsed);
  }
  // Taken after the sleep, so the next interval counts from the end of this one.
  previousIdleTime = millisecondsSinceOrigin();
  if (app) app->onUpdate();
  services.restIdleDevices();
  services.requestRedisplay();
}

void ofFrameLoop::display() {
  services.beginFrame(width, height);
  if (app) app->onDraw();
  services.flushOutput();
  services.swapBuffers();
  ++frameCount;
}

void ofFrameLoop::mouseButton(int button, bool pressed, int x, int y) {
  if (!acceptsMouse()) return;
  app->cursorX = x;
  app->cursorY = y;
  if (pressed) {
    app->onMouseDown(x, y, button);
  } else {
    app->onMouseUpAt(x, y, button);
    app->onMouseUp();
  }
  // Drags carry no button, so they report the one last pressed or released.
  lastMouseButton = button;
}

void ofFrameLoop::mouseMotion(int x, int y, bool buttonHeld) {
  if (!acceptsMouse()) return;
  app->cursorX = x;
  app->cursorY = y;
  if (buttonHeld) {
    app->onMouseDragged(x, y, lastMouseButton);
  } else {
    app->onMouseMoved(x, y);
  }
}

void ofFrameLoop::keyDown(unsigned char key) {
  if (app) app->onKeyDown(key);
  // The game hears Escape before the way out begins.
  if (key == OF_KEY_ESC) {
    ofLog(OF_LOG_VERBOSE, "GLUT OF app is being terminated!");
    services.exitProcess();
  }
}

void ofFrameLoop::keyUp(unsigned char key) {
  if (app) app->onKeyUp(key);
}

void ofFrameLoop::specialKeyDown(int code) {
  if (app) app->onKeyDown(code + OF_KEY_SPECIAL_OFFSET);
}

void ofFrameLoop::specialKeyUp(int code) {
  if (app) app->onKeyUp(code + OF_KEY_SPECIAL_OFFSET);
}

void ofFrameLoop::reshape(int newWidth, int newHeight) {
  setWindowSize(newWidth, newHeight);
  if (app) app->onWindowResized(newWidth, newHeight);
}

void ofFrameLoop::exitHandler() {
  if (app) {
    // Cleared before onExit, so a repeated call, or a key arriving during onExit, finds no game.
    ofBaseApp* exiting = app;
    app = nullptr;
    exiting->onExit();
    delete exiting;
  }
  services.closeDevices();
}
