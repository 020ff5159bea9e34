// Long run of the game object through the kit's frame loop, without GLUT's event loop or its
// frame-rate cap: frames, cursor sweeps, drags that replace a kitty and scatters, as fast as the
// machine goes. Built with the sanitizers it shows that none of that leaks or misbehaves; built
// plainly it also shows that resident memory stays flat.
//   kittypen_soak [frames [drags [scatters]]]     defaults: 100000 10000 10000
// Runs in a folder that holds data/ (the repository root) on a display
// (tests/support/with-xvfb.sh).
#include <GL/freeglut.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "GlContext.h"
#include "ResidentMemory.h"
#include "WindowSize.h"
#include "ofAppRunner.h"
#include "ofFrameLoop.h"
#include "ofSoundSystem.h"
#include "testApp.h"

namespace {
constexpr int kittyCount = 8;

// The game's window as the frame loop sees it, on the test context, with a clock that only the
// frames move: each idle finds a frame's worth of time gone, so the cap never sleeps.
class SoakWindow : public ofAppBaseWindow, private ofFrameServices {
 public:
  SoakWindow() : loop(*this) {}

  void setupOpenGL(int width, int height, ofWindowMode /*mode*/) override {
    ensureGlContext();
    loop.setWindowSize(width, height);
  }
  void runAppViaInfiniteLoop(ofBaseApp* app) override { loop.start(app); }
  int getWidth() const override { return loop.getWidth(); }
  int getHeight() const override { return loop.getHeight(); }
  void setFrameRate(int framesPerSecond) override { loop.setFrameRate(framesPerSecond); }
  void setVerticalSync(bool /*enabled*/) override {}

  ofFrameLoop loop;

 private:
  int millisecondsNow() override { return clock += 17; }
  void sleepMilliseconds(int milliseconds) override { clock += milliseconds; }
  void beginFrame(int width, int height) override { ofBeginFrame(width, height); }
  void swapBuffers() override { glutSwapBuffers(); }
  void flushOutput() override {}
  void requestRedisplay() override {}
  void exitProcess() override {}
  void closeDevices() override { ofSoundShutdown(); }
  void restIdleDevices() override { ofSoundPauseWhileSilent(); }
  bool endRequested() override { return false; }

  int clock = 0;
};

long argumentOr(int argc, char** argv, int index, long fallback) {
  return argc > index ? std::strtol(argv[index], nullptr, 10) : fallback;
}

// Every `total` events spread evenly over `frames` frames: true on the frames that get one.
bool due(long frame, long frames, long total) {
  return total > 0 && (frame * total) / frames != ((frame + 1) * total) / frames;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;  // its quarantine makes resident memory meaningless

// Leaks are looked for once the game object is gone but while the graphics driver is still loaded:
// at exit the driver is unloaded first and its own leftovers could no longer be told from ours.
void checkForLeaksNow() { __lsan_do_leak_check(); }
#else
constexpr bool underAddressSanitizer = false;

void checkForLeaksNow() {}
#endif
}  // namespace

int main(int argc, char** argv) {
  const long frames = argumentOr(argc, argv, 1, 100000);
  const long drags = argumentOr(argc, argv, 2, 10000);
  const long scatters = argumentOr(argc, argv, 3, 10000);
  if (frames <= 0 || drags < 0 || scatters < 0) {
    std::fprintf(stderr, "usage: %s [frames [drags [scatters]]]\n", argv[0]);
    return 2;
  }
  // Eight count lines a frame would drown the report; the soak watches the game object instead.
  if (!std::freopen("/dev/null", "w", stdout)) return 2;

  SoakWindow window;
  ofSetupOpenGL(&window, windowWidth, windowHeight, OF_WINDOW);
  auto* game = new testApp();  // the frame loop owns it from here until its exit handler
  ofRunApp(game);

  const auto started = std::chrono::steady_clock::now();
  long dragged = 0, scattered = 0, residentEarly = 0;
  window.loop.mouseButton(0, true, 0, 0);
  for (long frame = 0; frame < frames; ++frame) {
    window.loop.idle();
    window.loop.display();
    // The cursor sweeps the window so that the kitties keep fleeing it.
    const int x = static_cast<int>(frame * 7 % windowWidth);
    const int y = static_cast<int>(frame * 3 % windowHeight);
    window.loop.mouseMotion(x, y, false);
    if (due(frame, frames, drags)) {
      window.loop.mouseMotion(x, y, true);
      ++dragged;
    }
    if (due(frame, frames, scatters)) {
      window.loop.keyDown(' ');
      ++scattered;
    }
    if (frame % 1000 == 999) window.loop.keyDown('r');
    if (game->kitties.size() != kittyCount) {
      std::fprintf(stderr, "soak: %zu kitties after frame %ld\n", game->kitties.size(), frame);
      return 1;
    }
    if (frame == frames / 10) residentEarly = residentKilobytes(getpid());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const long residentLate = residentKilobytes(getpid());
  glFinish();  // Mesa's software renderer may crash at exit on drawing still queued
  window.loop.exitHandler();
  checkForLeaksNow();

  std::fprintf(stderr,
               "soak: %ld frames, %ld drags, %ld scatters in %.1f s; resident %ld kB at 10%%, "
               "%ld kB at the end\n",
               frames, dragged, scattered, seconds, residentEarly, residentLate);
  constexpr long allowedGrowthKilobytes = 16L * 1024;
  if (!underAddressSanitizer && residentLate - residentEarly > allowedGrowthKilobytes) {
    std::fprintf(stderr, "soak: resident memory grew by %ld kB\n", residentLate - residentEarly);
    return 1;
  }
  return 0;
}
