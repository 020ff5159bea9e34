// The floor the game is measured against: the game's window, clear, swap, frame-rate cap and
// eight count lines a frame, with nothing else. Plain GLUT and GL, none of the kit, so whatever
// the game costs beyond this program is its own.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
constexpr int windowWidth = 1024;
constexpr int windowHeight = 764;
constexpr int millisecondsPerFrame = 16;
constexpr int countLinesPerFrame = 8;
constexpr float grey = 200 / 255.0f;

int frameCount = 0;
int timeOrigin = 0;
int previousIdleTime = 0;

long long microsecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int millisecondsSinceOrigin() { return static_cast<int>(microsecondsNow() / 1000) - timeOrigin; }

void sleepMilliseconds(int milliseconds) {
  timespec duration{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&duration, &duration) != 0) {
  }
}

void onIdle() {
  if (frameCount != 0) {
    const int elapsed = millisecondsSinceOrigin() - previousIdleTime;
    if (elapsed <= millisecondsPerFrame) sleepMilliseconds(millisecondsPerFrame - elapsed);
  }
  previousIdleTime = millisecondsSinceOrigin();
  glutPostRedisplay();
}

void onDisplay() {
  glClearColor(grey, grey, grey, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (int line = 0; line < countLinesPerFrame; ++line) std::printf("%i \n", 0);
  glutSwapBuffers();
  ++frameCount;
}

void onClose() {
  // freeglut calls this again while it tears the window down inside exit().
  static bool exiting = false;
  if (exiting) return;
  exiting = true;
  std::exit(0);
}

void onKeyboard(unsigned char key, int, int) {
  if (key == 27) std::exit(0);
}
}  // namespace

int main() {
  char programName[] = "kittypen-floor";
  char* arguments[] = {programName, nullptr};
  int argumentCount = 1;
  glutInit(&argumentCount, arguments);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(windowWidth, windowHeight);
  glutCreateWindow("");

  glutIdleFunc(onIdle);
  glutDisplayFunc(onDisplay);
  glutKeyboardFunc(onKeyboard);
  glutCloseFunc(onClose);
  timeOrigin = static_cast<int>(microsecondsNow() / 1000);
  glutMainLoop();
  return 0;
}
