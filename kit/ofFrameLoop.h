#pragma once
// The frame's decisions, free of any window system: when the game's callbacks run, how input
// reaches them, the frame-rate cap and the exit handler. The GLUT window feeds it events and
// supplies the services below, which tests replace.
#include "ofBaseApp.h"

inline constexpr int OF_KEY_ESC = 27;
inline constexpr int OF_KEY_SPECIAL_OFFSET = 256;  // special keys arrive as their code + 256

class ofFrameServices {
 public:
  virtual ~ofFrameServices() = default;
  virtual int millisecondsNow() = 0;  // monotonic
  virtual void sleepMilliseconds(int milliseconds) = 0;
  virtual void beginFrame(int width, int height) = 0;  // viewport, clear, pixel coordinates
  virtual void swapBuffers() = 0;
  // After the game has drawn: the frame's lines on standard output leave in one piece.
  virtual void flushOutput() = 0;
  virtual void requestRedisplay() = 0;
  // Ends the game with status 0, the exit handler included. It may return: when the process is
  // already exiting, and always in a browser page, which cannot end itself; the loop then carries
  // on with no game.
  virtual void exitProcess() = 0;
  virtual void closeDevices() = 0;     // the sound device and the like, once the game is gone
  virtual void restIdleDevices() = 0;  // after each update: a sound device with nothing to play
  // Whether something outside the window (a signal) asked the game to end.
  virtual bool endRequested() = 0;
};

class ofFrameLoop {
 public:
  explicit ofFrameLoop(ofFrameServices& services) : services(services) {}

  void setWindowSize(int width, int height);
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  int getFrameNum() const { return frameCount; }
  void setFrameRate(int framesPerSecond);

  // Takes the game object (owned from here until the exit handler), zeroes its cursor, sets the
  // time origin, and runs its set-up and first update.
  void start(ofBaseApp* game);

  void idle();
  void display();

  void mouseButton(int button, bool pressed, int x, int y);
  void mouseMotion(int x, int y, bool buttonHeld);
  void keyDown(unsigned char key);
  void keyUp(unsigned char key);
  void specialKeyDown(int code);
  void specialKeyUp(int code);
  void reshape(int newWidth, int newHeight);

  // Runs once, from the process's exit: the game's onExit, its destruction, then the devices.
  void exitHandler();

 private:
  // The clock counts from an arbitrary origin (the system's start) and wraps past 24.8 days: its
  // readings are subtracted modulo 2^32, which holds as long as what they measure is shorter.
  static int millisecondsBetween(int earlier, int later) {
    return static_cast<int>(static_cast<unsigned>(later) - static_cast<unsigned>(earlier));
  }
  int millisecondsSinceOrigin() {
    return millisecondsBetween(timeOrigin, services.millisecondsNow());
  }
  bool acceptsMouse() const { return app && frameCount > 0; }

  ofFrameServices& services;
  ofBaseApp* app = nullptr;
  int width = 0;
  int height = 0;
  int frameCount = 0;
  bool frameRateCapped = false;
  int millisecondsPerFrame = 0;
  int previousIdleTime = 0;
  int timeOrigin = 0;
  int lastMouseButton = 0;
};
