// The floor the game is measured against: the game's window, clear, swap, frame-rate cap and
// eight count lines a frame, with nothing else. Plain GLUT and GL, none of the kit, so whatever
// the game costs beyond this program is its own.
#include <GL/gl.h>

#include "floorWindow.h"

namespace {
constexpr float grey = 200 / 255.0f;

void clearOnly() {
  glClearColor(grey, grey, grey, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
}  // namespace

int main() {
  floorOpenWindow("kittypen-floor");
  floorRunFrames(clearOnly);
}
