// Preloaded into a program to drive it frame by frame from outside, at each glutSwapBuffers:
//   KITTYPEN_FRAMES=N         after frame N, presses Escape through the program's own key handler
//   KITTYPEN_INPUT_SCRIPT=1   plays a fixed script of pointer moves, a drag and key presses, each
//                             at a fixed frame, through the program's own GLUT handlers
//   KITTYPEN_FRAME_HASHES=F   appends one line per frame to F: the frame number and a 64-bit hash
//                             of the whole back buffer (RGBA) as it is about to be shown
// Under callgrind (--collect-atstart=no) it collects from frame KITTYPEN_MEASURE_FROM (default 50)
// to the last frame, so the counts cover whole frames of play and no start-up.
#include <GL/freeglut.h>
#include <dlfcn.h>
#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int escapeKey = 27;

using KeyHandler = void (*)(unsigned char, int, int);
using ButtonHandler = void (*)(int, int, int, int);
using MotionHandler = void (*)(int, int);

KeyHandler keyDown = nullptr;
KeyHandler keyUp = nullptr;
ButtonHandler button = nullptr;
MotionHandler dragMotion = nullptr;
MotionHandler passiveMotion = nullptr;

long frame = 0;

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

long environmentNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value ? std::strtol(value, nullptr, 10) : fallback;
}

void pressKey(unsigned char key) {
  if (keyDown) keyDown(key, 0, 0);
  if (keyUp) keyUp(key, 0, 0);
}

// What a player might do in the first seconds: look around, drag a row of new kitties over the
// upper half (some land in the pen and mew), scatter, switch to pulling together and back.
void playScript() {
  if (frame == 20 && passiveMotion) passiveMotion(400, 300);
  if (frame == 40 && passiveMotion) passiveMotion(700, 500);
  if (frame == 60 && button) button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 200);
  if (frame > 60 && frame <= 96 && dragMotion) {
    dragMotion(100 + static_cast<int>(frame - 60) * 25, 200 + static_cast<int>(frame % 3) * 40);
  }
  if (frame == 97 && button) button(GLUT_LEFT_BUTTON, GLUT_UP, 1000, 240);
  if (frame == 130) pressKey(' ');
  if (frame == 160) pressKey('r');
  if (frame == 200) pressKey('r');
  if (frame == 220 && passiveMotion) passiveMotion(1, 1);
}

void hashBackBuffer(std::FILE* log) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(viewport[2]) * viewport[3] * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const unsigned char byte : pixels) hash = (hash ^ byte) * 1099511628211ull;
  std::fprintf(log, "%ld %dx%d %016llx\n", frame, viewport[2], viewport[3],
               static_cast<unsigned long long>(hash));
  std::fflush(log);
}
}  // namespace

extern "C" {
void glutKeyboardFunc(KeyHandler handler) {
  keyDown = handler;
  real<void (*)(KeyHandler)>("glutKeyboardFunc")(handler);
}
void glutKeyboardUpFunc(KeyHandler handler) {
  keyUp = handler;
  real<void (*)(KeyHandler)>("glutKeyboardUpFunc")(handler);
}
void glutMouseFunc(ButtonHandler handler) {
  button = handler;
  real<void (*)(ButtonHandler)>("glutMouseFunc")(handler);
}
void glutMotionFunc(MotionHandler handler) {
  dragMotion = handler;
  real<void (*)(MotionHandler)>("glutMotionFunc")(handler);
}
void glutPassiveMotionFunc(MotionHandler handler) {
  passiveMotion = handler;
  real<void (*)(MotionHandler)>("glutPassiveMotionFunc")(handler);
}

void glutSwapBuffers() {
  static const auto realSwap = real<void (*)()>("glutSwapBuffers");
  static const long lastFrame = environmentNumber("KITTYPEN_FRAMES", 0);
  static const long measureFrom = environmentNumber("KITTYPEN_MEASURE_FROM", 50);
  static const bool scripted = environmentNumber("KITTYPEN_INPUT_SCRIPT", 0) != 0;
  static std::FILE* const hashes = [] {
    const char* path = std::getenv("KITTYPEN_FRAME_HASHES");
    return path ? std::fopen(path, "w") : nullptr;
  }();
  ++frame;
  if (hashes) hashBackBuffer(hashes);
  if (frame == measureFrom) CALLGRIND_TOGGLE_COLLECT;
  realSwap();
  if (frame == lastFrame) {
    if (frame >= measureFrom) CALLGRIND_TOGGLE_COLLECT;
    if (keyDown) keyDown(escapeKey, 0, 0);
  }
  if (scripted) playScript();
}
}
