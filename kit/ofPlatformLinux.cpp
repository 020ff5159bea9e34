// Linux: POSIX clocks and sleep, standard streams and the display, GLX swap control, freeglut's
// close callback.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ofPlatform.h"

namespace {
long long millisecondsOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool listsExtension(const char* extensions, const char* name) {
  if (!extensions) return false;
  const std::size_t length = std::strlen(name);
  for (const char* found = std::strstr(extensions, name); found;
       found = std::strstr(found + length, name)) {
    const bool startsWord = found == extensions || found[-1] == ' ';
    const bool endsWord = found[length] == ' ' || found[length] == '\0';
    if (startsWord && endsWord) return true;
  }
  return false;
}

// Set as soon as exit() begins, whichever path called it: freeglut closes the window while it
// tears down inside exit(), and a second exit() from there would be undefined behaviour.
bool exiting = false;
}  // namespace

void ofPlatformExit() {
  if (exiting) return;
  exiting = true;
  std::exit(0);
}

int ofPlatformMilliseconds() { return static_cast<int>(millisecondsOf(CLOCK_MONOTONIC)); }

void ofPlatformSleepMilliseconds(int milliseconds) {
  timespec duration{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&duration, &duration) != 0) {
  }
}

unsigned int ofPlatformTickCount() {
  return static_cast<unsigned int>(millisecondsOf(CLOCK_BOOTTIME));
}

void ofPlatformSetSwapInterval(int interval) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return;
  // Calling an interval function the server does not offer raises an X error that ends the
  // process, so only listed extensions are used.
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  const auto address = [](const char* name) {
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
  };
  if (listsExtension(extensions, "GLX_EXT_swap_control")) {
    if (auto setInterval =
            reinterpret_cast<PFNGLXSWAPINTERVALEXTPROC>(address("glXSwapIntervalEXT"))) {
      setInterval(display, drawable, interval);
    }
  } else if (listsExtension(extensions, "GLX_MESA_swap_control")) {
    if (auto setInterval =
            reinterpret_cast<PFNGLXSWAPINTERVALMESAPROC>(address("glXSwapIntervalMESA"))) {
      setInterval(static_cast<unsigned int>(interval));
    }
  } else if (listsExtension(extensions, "GLX_SGI_swap_control") && interval > 0) {
    if (auto setInterval =
            reinterpret_cast<PFNGLXSWAPINTERVALSGIPROC>(address("glXSwapIntervalSGI"))) {
      setInterval(interval);
    }
  }
}

void ofPlatformGuardStandardStreams() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) != -1) continue;
    // open() takes the lowest free descriptor, which is this one.
    const int nullDevice = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (nullDevice != stream && nullDevice >= 0) close(nullDevice);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

void ofPlatformRequireDisplay(const char* programName) {
  if (Display* display = XOpenDisplay(nullptr)) {
    XCloseDisplay(display);
    return;
  }
  const char* name = std::getenv("DISPLAY");
  if (name && *name) {
    std::fprintf(stderr, "%s: cannot open the display \"%s\"; it needs a running X server\n",
                 programName, name);
  } else {
    std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set; it needs an X server\n",
                 programName);
  }
  std::exit(1);
}

void ofPlatformExitOnWindowClose() {
  // Registered after glutInit, so it runs before freeglut's own clean-up.
  std::atexit([] { exiting = true; });
  glutCloseFunc(ofPlatformExit);
}
