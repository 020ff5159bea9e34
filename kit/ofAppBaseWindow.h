#pragma once
#include "ofBaseApp.h"

enum ofWindowMode { OF_WINDOW };

class ofAppBaseWindow {
 public:
  virtual ~ofAppBaseWindow() = default;
  virtual void setupOpenGL(int width, int height, ofWindowMode mode) = 0;
  // Hands the game object to the frame, which owns it until exit; never returns.
  virtual void runAppViaInfiniteLoop(ofBaseApp* app) = 0;
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  virtual void setFrameRate(int framesPerSecond) = 0;
  virtual void setVerticalSync(bool enabled) = 0;
};
