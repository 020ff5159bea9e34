#pragma once
// The base of every game object: the frame calls these callbacks on its one thread.

class ofBaseApp {
 public:
  virtual ~ofBaseApp() = default;

  virtual void onSetup() {}
  virtual void onUpdate() {}
  virtual void onDraw() {}
  virtual void onExit() {}
  virtual void onWindowResized(int /*width*/, int /*height*/) {}
  virtual void onKeyDown(int /*key*/) {}
  virtual void onKeyUp(int /*key*/) {}
  virtual void onMouseMoved(int /*x*/, int /*y*/) {}
  virtual void onMouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
  virtual void onMouseDown(int /*x*/, int /*y*/, int /*button*/) {}
  virtual void onMouseUp() {}
  virtual void onMouseUpAt(int /*x*/, int /*y*/, int /*button*/) {}
  virtual void onAudioIn(float* /*input*/, int /*bufferSize*/, int /*channelCount*/) {}
  virtual void onAudioOut(float* /*output*/, int /*bufferSize*/, int /*channelCount*/) {}

  // The last mouse position in window pixels, written by the frame before each mouse callback.
  int cursorX = 0;
  int cursorY = 0;
};
