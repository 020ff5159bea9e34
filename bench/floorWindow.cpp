/*
 * Runs a GLUT window at a capped frame rate around a caller's draw function. floorOpenWindow
 * creates the window, and floorRunFrames then stores the draw function, registers the handlers and
 * enters glutMainLoop. Each idle sleeps out the rest of 16 ms since the previous idle, then asks
 * for a redisplay; each display draws, prints eight zero lines, swaps and counts the frame.
 */
#include "floorWindow.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {
constexpr int millisecondsPerFrame = 16;
constexpr int countLinesPerFrame = 8;

void (*drawFrame)() = nullptr;
int frameCount = 0;
int timeOrigin = 0;
int previousIdleTime = 0;

int millisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int>(static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
}

int millisecondsSinceOrigin() { return millisecondsNow() - timeOrigin; }

void sleepMilliseconds(int milliseconds) {
  timespec duration{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  // When a signal interrupts nanosleep, it writes the time still left back into duration, so the
  // loop sleeps only the remainder.
  while (nanosleep(&duration, &duration) != 0) {
  }
}

void onIdle() {
  // The first idle has no earlier idle time to measure from, so it does not sleep.
  if (frameCount != 0) {
    const int elapsed = millisecondsSinceOrigin() - previousIdleTime;
    // With 5 ms elapsed since the last idle, this sleeps 11 ms; with more than 16 ms elapsed, it
    // does not sleep.
    if (elapsed <= millisecondsPerFrame) sleepMilliseconds(millisecondsPerFrame - elapsed);
  }
  previousIdleTime = millisecondsSinceOrigin();
  glutPostRedisplay();
}

void onDisplay() {
  drawFrame();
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

void floorOpenWindow(const char* programName) {
  // GLUT may keep the arguments for the window's lifetime.
  static std::string name;
  name = programName;
  char* arguments[] = {name.data(), nullptr};
  int argumentCount = 1;
  glutInit(&argumentCount, arguments);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(floorWindowWidth, floorWindowHeight);
  glutCreateWindow("");
}

void floorRunFrames(void (*draw)()) {
  drawFrame = draw;
  glutIdleFunc(onIdle);
  glutDisplayFunc(onDisplay);
  glutKeyboardFunc(onKeyboard);
  glutCloseFunc(onClose);
  timeOrigin = millisecondsNow();
  glutMainLoop();
  std::exit(0);
}
