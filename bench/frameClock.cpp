// Preloaded by the probe into the program it plays, so that the program itself measures nothing:
// each call to glutPostRedisplay, which the game and the floor make once per idle right after the
// update, appends the monotonic time in microseconds as one line to the file named by
// FRAME_CLOCK_LOG, then goes on to the real function.
#include <GL/freeglut.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
int openFrameLog() {
  const char* path = std::getenv("FRAME_CLOCK_LOG");
  return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
}

void recordNow(int frameLog) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long microseconds = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
  char line[24];
  const int length = std::snprintf(line, sizeof line, "%lld\n", microseconds);
  // One unbuffered write per call: the probe reads the log while the program runs and may have
  // to kill it; a failed write only loses one line.
  [[maybe_unused]] const ssize_t written = write(frameLog, line, static_cast<std::size_t>(length));
}
}  // namespace

extern "C" void glutPostRedisplay() {
  static const int frameLog = openFrameLog();
  static const auto realPostRedisplay =
      reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutPostRedisplay"));
  if (frameLog >= 0) recordNow(frameLog);
  if (realPostRedisplay) realPostRedisplay();
}
