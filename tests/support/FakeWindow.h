#pragma once
// A window that exists only as a size, so the game's set-up and input run without a display.
#include "ofAppRunner.h"

class FakeWindow : public ofAppBaseWindow {
 public:
  void setupOpenGL(int newWidth, int newHeight, ofWindowMode /*mode*/) override {
    resize(newWidth, newHeight);
  }
  void runAppViaInfiniteLoop(ofBaseApp* /*app*/) override {}
  int getWidth() const override { return width; }
  int getHeight() const override { return height; }
  void setFrameRate(int newFramesPerSecond) override { framesPerSecond = newFramesPerSecond; }
  void setVerticalSync(bool enabled) override { verticalSync = enabled; }

  void resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
  }

  int framesPerSecond = 0;
  bool verticalSync = false;

 private:
  int width = 0;
  int height = 0;
};

// The program's one window from here on, fresh and width x height; the kit keeps a pointer to it,
// so it lives as long as the program.
inline FakeWindow& useFakeWindow(int width, int height) {
  static FakeWindow window;
  window = FakeWindow{};
  ofSetupOpenGL(&window, width, height, OF_WINDOW);
  return window;
}
