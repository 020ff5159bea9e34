// The web: the browser's clocks and animation frames. A page has no display to open, no standard
// streams to guard, no signals, no swap control of its own (the browser keeps to the display's
// refresh) and no window that the player closes while the game runs, so those calls do nothing.
#include "ofPlatform.h"

#include <GL/glut.h>
#include <emscripten.h>

#include <algorithm>
#include <ctime>

#include "ofCanvasResolution.h"

namespace {
constexpr double millisecondsPerFrame = 16.0;

void (*idleCallback)() = nullptr;
void (*displayCallback)() = nullptr;
void (*exitHandler)() = nullptr;
bool redisplayRequested = false;
bool ended = false;
bool started = false;
double nextFrameDue = 0.0;

// A refresh that comes a little early (the browser's timers jitter) still counts, by carrying up
// to one frame of lateness forward; a faster display (120 Hz) skips refreshes, keeping the
// desktop's pace of one update per 16 ms.
void onAnimationFrame() {
  const double now = emscripten_get_now();
  if (now < nextFrameDue) return;
  nextFrameDue = std::max(nextFrameDue + millisecondsPerFrame, now - millisecondsPerFrame);
  idleCallback();
  if (!redisplayRequested || ended) return;
  redisplayRequested = false;
  displayCallback();
  if (started) return;
  started = true;
  // The page shows the game from its first frame on, and lets its controls work.
  EM_ASM(if (Module['onGameStarted']) Module['onGameStarted']());
}
}  // namespace

int ofPlatformMilliseconds() { return static_cast<int>(emscripten_get_now()); }

// The browser paces the frames; a page must never block.
void ofPlatformSleepMilliseconds(int /*milliseconds*/) {}

// The wall clock: a page's own clock starts at zero at every load.
unsigned int ofPlatformTickCount() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned int>(static_cast<long long>(now.tv_sec) * 1000 +
                                   now.tv_nsec / 1000000);
}

void ofPlatformRequireDisplay(const char* /*programName*/) {}
// The page makes the drawing context before the game starts (page/index.html), with the same
// settings: no alpha, as the page would show through wherever blending leaves the canvas
// translucent, and no depth buffer, which the flat frame never tests.
unsigned int ofPlatformWindowDisplayMode() { return GLUT_RGBA | GLUT_DOUBLE; }
void ofPlatformSetSwapInterval(int /*interval*/) {}

void ofPlatformWindowPoint(int& x, int& y) { ofCanvasWorldPoint(x, y); }

void ofPlatformRunFrames(void (*idle)(), void (*display)()) {
  idleCallback = idle;
  displayCallback = display;
  nextFrameDue = emscripten_get_now();
  // 0 frames per second: the browser's animation frames drive the calls. Never returns.
  emscripten_set_main_loop(onAnimationFrame, 0, 1);
}

void ofPlatformRequestRedisplay() { redisplayRequested = true; }

void ofPlatformOnExit(void (*handler)()) { exitHandler = handler; }

void ofPlatformExit() {
  if (ended) return;
  ended = true;
  emscripten_cancel_main_loop();
  if (exitHandler) exitHandler();
  // The page says that the game has ended and offers another; a page cannot close itself.
  EM_ASM(if (Module['onGameEnded']) Module['onGameEnded']());
}

void ofPlatformExitOnWindowClose() {}
void ofPlatformGuardStandardStreams() {}
void ofPlatformNameWindow(const char*) {}
void ofPlatformFlushFrameOutput() {}
void ofPlatformCatchEndingSignals() {}
bool ofPlatformEndRequested() { return false; }
// The browser's sound says nothing on its own.
void ofPlatformOpenSoundDeviceQuietly(const std::function<void()>& openDevice) { openDevice(); }
