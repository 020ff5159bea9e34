/*
 * The game sees this window through ofAppBaseWindow, while the frame loop sees it through the
 * private ofFrameServices: clock, sleep, drawing, output, exit and devices. Size and pace go
 * straight to the loop it owns, which calls those services back.
 */
#pragma once
// The GLUT window: creates the window and forwards every GLUT event to the frame loop.
#include "ofAppBaseWindow.h"
#include "ofFrameLoop.h"

class ofAppGlutWindow : public ofAppBaseWindow, private ofFrameServices {
 public:
  // The loop is built after both bases, so the services handed to it already exist.
  ofAppGlutWindow() : loop(*this) {}

  void setupOpenGL(int width, int height, ofWindowMode mode) override;
  void runAppViaInfiniteLoop(ofBaseApp* app) override;
  int getWidth() const override { return loop.getWidth(); }
  int getHeight() const override { return loop.getHeight(); }
  void setFrameRate(int framesPerSecond) override { loop.setFrameRate(framesPerSecond); }
  void setVerticalSync(bool enabled) override;

 private:
  int millisecondsNow() override;
  void sleepMilliseconds(int milliseconds) override;
  void beginFrame(int width, int height) override;
  void swapBuffers() override;
  void flushOutput() override;
  void requestRedisplay() override;
  void exitProcess() override;
  void closeDevices() override;
  void restIdleDevices() override;
  bool endRequested() override;

  ofFrameLoop loop;
};
