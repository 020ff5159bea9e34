// Linux: POSIX clocks and sleep, standard streams, ending signals and the display, GLX swap
// control, freeglut's main loop and close callback, ALSA's and OpenAL Soft's messages.
#include "ofPlatform.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ofEndDuringWait.h"
#include "ofFrameOutput.h"
#include "ofWindowIcon.h"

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

volatile std::sig_atomic_t endingSignal = 0;
// Escape or the window's close, seen while the kit was busy (ofEndDuringWait.h).
bool endAskedDuringWait = false;

// Until the window exists the game holds nothing that needs an orderly end (no output, no sound
// device, no decoder), while making the window's graphics context is one long step that cannot
// look for signals: meanwhile a signal ends the process at once.
volatile std::sig_atomic_t windowExists = 0;

// The first signal is noted for the frame loop; a second one, should the way out hang, ends the
// process at once. Only async-signal-safe calls here.
void noteEndingSignal(int number) {
  if (endingSignal != 0 || windowExists == 0) {
    std::signal(number, SIG_DFL);
    std::raise(number);
    return;
  }
  endingSignal = number;
}

void finishFrameOutput();

// Registered before any other exit-time clean-up, so it runs after all of them.
void dieOfEndingSignal() {
  const int number = endingSignal;
  if (number == 0) return;
  finishFrameOutput();
  std::fflush(nullptr);
  std::signal(number, SIG_DFL);
  std::raise(number);
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

enum class ServerPresence { listening, absent, unknown };

// Whether an X server listens on the local socket of display ":N" (or "unix:N"), in the
// abstract namespace or as a file, as Xlib tries them; unknown for remote displays.
ServerPresence localServerPresence(const std::string& display) {
  const std::size_t colon = display.find(':');
  if (colon == std::string::npos) return ServerPresence::unknown;
  const std::string host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return ServerPresence::unknown;
  const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    return ServerPresence::unknown;
  }
  const std::string path = "/tmp/.X11-unix/X" + number;
  sockaddr_un address{};
  // With its terminating zero, or the abstract name's leading one; no server listens on a longer.
  if (path.size() + 1 > sizeof address.sun_path) return ServerPresence::absent;
  for (const bool abstract : {true, false}) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return ServerPresence::unknown;
    const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), length) == 0;
    close(probe);
    if (connected) return ServerPresence::listening;
  }
  return ServerPresence::absent;
}

// For libraries that print on standard error with no handler to stop them: it points at
// /dev/null for the call alone. Callers report failures themselves afterwards.
void withoutStandardError(const std::function<void()>& call) {
  std::fflush(stderr);
  const int savedError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int nullDevice = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedError >= 0 && nullDevice >= 0) dup2(nullDevice, STDERR_FILENO);
  call();
  if (savedError >= 0 && nullDevice >= 0) dup2(savedError, STDERR_FILENO);
  if (nullDevice >= 0) close(nullDevice);
  if (savedError >= 0) close(savedError);
}

// Set as soon as exit() begins, whichever path called it: freeglut closes the window while it
// tears down inside exit(), and a second exit() from there would be undefined behaviour.
bool exiting = false;

// Count lines that could not be written (a full disk, say): the game then ends with status 1.
bool outputFailed = false;

// A reader that has gone is the reader's choice, not a failure; anything else is said once.
void noteOutputFailure(int error) {
  if (error == EPIPE || outputFailed) return;
  outputFailed = true;
  std::fprintf(stderr, "kittypen: cannot write the herd count on standard output: %s\n",
               std::strerror(error));
}

// Until standard output can take more, or the game should end: a signal, Escape or the window's
// close. The signals are held back except inside the wait itself, so none slips in between the
// check and the wait.
bool waitForOutputRoom() {
  sigset_t ending;
  sigset_t previous;
  sigemptyset(&ending);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, number);
  sigprocmask(SIG_BLOCK, &ending, &previous);
  bool room = false;
  while (!room && !ofEndRequestedDuringWait()) {
    Display* display = glXGetCurrentDisplay();
    pollfd watched[] = {{STDOUT_FILENO, POLLOUT, 0},
                        {display ? ConnectionNumber(display) : -1, POLLIN, 0}};
    const int ready = ppoll(watched, 2, nullptr, &previous);
    if (ready < 0 && errno != EINTR) break;
    room = ready > 0 && watched[0].revents != 0;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return room;
}

// A pipe is written through a description of the game's own that never blocks, found as the
// standard output's link in /proc: making standard output's own description non-blocking would
// change it for every process that shares it. Files and anything else are written as they are.
int frameWriter() {
  struct stat output {};
  if (fstat(STDOUT_FILENO, &output) != 0 || !S_ISFIFO(output.st_mode)) return STDOUT_FILENO;
  const int own = open("/proc/self/fd/1", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  return own >= 0 ? own : STDOUT_FILENO;
}

std::optional<ofFrameOutput> frameOutput;

// Standard output as the game prints on it: everything goes to the frame being printed.
ssize_t printToFrame(void*, const char* text, std::size_t size) {
  if (frameOutput) frameOutput->add({text, size});
  return static_cast<ssize_t>(size);
}

// Once the game is ending, what waits goes out only as far as it can without waiting.
void writeFrames(bool mayWait) {
  std::fflush(stdout);
  if (!frameOutput) return;
  const int error = frameOutput->write(mayWait);
  if (error != 0) noteOutputFailure(error);
}

void finishFrameOutput() {
  std::fflush(stdout);
  if (frameOutput) frameOutput->finish();
}

// The connection of the display check, until the window has its own.
Display* checkingConnection = nullptr;

// _NET_WM_ICON: for each size, width, height, then one ARGB value a pixel, rows top first, as
// 32-bit items that Xlib takes as longs. Made with the program from the kitty drawing.
void setWindowIcon(Display* display, Window window) {
  const std::vector<unsigned long> icon(std::begin(ofWindowIconItems), std::end(ofWindowIconItems));
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                  static_cast<int>(icon.size()));
}

struct EndingEvents {
  KeyCode escape = 0;
  Atom deleteWindow = 0;
};

Bool isEndingEvent(Display*, XEvent* event, XPointer argument) {
  const auto* ending = reinterpret_cast<const EndingEvents*>(argument);
  if (event->type == KeyPress) return event->xkey.keycode == ending->escape ? True : False;
  return event->type == ClientMessage && event->xclient.format == 32 &&
                 static_cast<Atom>(event->xclient.data.l[0]) == ending->deleteWindow
             ? True
             : False;
}
}  // namespace

void ofPlatformExit() {
  if (exiting) return;
  exiting = true;
  ofPlatformFlushFrameOutput();
  std::exit(outputFailed ? 1 : 0);
}

void ofPlatformFlushFrameOutput() { writeFrames(!exiting && !ofPlatformEndRequested()); }

int ofPlatformMilliseconds() { return static_cast<int>(millisecondsOf(CLOCK_MONOTONIC)); }

void ofPlatformSleepMilliseconds(int milliseconds) {
  // nanosleep refuses a negative duration: retried, it would spin for ever.
  if (milliseconds <= 0) return;
  timespec duration{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (nanosleep(&duration, &duration) != 0 && errno == EINTR) {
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
  // Whole frames only: what is printed is held until the frame loop hands the frame over, so no
  // signal, not even KILL, leaves a line or a frame cut in two. Before anything is printed; the
  // C library lets standard output be replaced for this.
  frameOutput.emplace(frameWriter(), waitForOutputRoom);
  if (FILE* frames = fopencookie(nullptr, "w", {nullptr, printToFrame, nullptr, nullptr})) {
    stdout = frames;
  }
  // Whatever way the process ends, after every other exit-time clean-up.
  std::atexit(finishFrameOutput);
}

void ofPlatformCatchEndingSignals() {
  std::atexit(dieOfEndingSignal);
  struct sigaction action {};
  action.sa_handler = noteEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction previous {};
    sigaction(number, nullptr, &previous);
    // nohup, or a shell starting a background job, asks for these to be ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

bool ofPlatformEndRequested() { return endingSignal != 0 || endAskedDuringWait; }

bool ofEndRequestedDuringWait() {
  if (ofPlatformEndRequested()) return true;
  // The window's own connection, where its Escape and close are waiting to be read.
  Display* display = glXGetCurrentDisplay();
  if (!display) return false;
  static Display* known = nullptr;
  static EndingEvents ending;
  if (display != known) {
    known = display;
    ending.escape = XKeysymToKeycode(display, XK_Escape);
    ending.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  }
  XEvent event;
  if (XCheckIfEvent(display, &event, isEndingEvent, reinterpret_cast<XPointer>(&ending))) {
    endAskedDuringWait = true;
  }
  return endAskedDuringWait;
}

void ofPlatformRequireDisplay(const char* programName) {
  // Xlib prints a server's refusal itself; the game says it in its own one line.
  withoutStandardError([] { checkingConnection = XOpenDisplay(nullptr); });
  // Kept open until the window's own connection is made: a server started without -noreset
  // resets when its last client leaves, and would do so just as freeglut connects.
  if (checkingConnection) return;
  const char* name = std::getenv("DISPLAY");
  const ServerPresence presence =
      name && *name ? localServerPresence(name) : ServerPresence::absent;
  if (name && *name && presence == ServerPresence::listening) {
    std::fprintf(stderr,
                 "%s: the X server of display \"%s\" refused the connection (not authorised?)\n",
                 programName, name);
  } else if (name && *name && presence == ServerPresence::absent) {
    std::fprintf(stderr, "%s: cannot open the display \"%s\": no X server listens there\n",
                 programName, name);
  } else if (name && *name) {
    std::fprintf(stderr,
                 "%s: cannot open the display \"%s\": no X server there, or it refused the "
                 "connection\n",
                 programName, name);
  } else {
    std::fprintf(stderr, "%s: cannot open a display: DISPLAY is not set; it needs an X server\n",
                 programName);
  }
  std::exit(1);
}

void ofPlatformNameWindow(const char* programName) {
  windowExists = 1;
  if (checkingConnection) XCloseDisplay(checkingConnection);
  checkingConnection = nullptr;
  Display* display = glXGetCurrentDisplay();
  const auto window = static_cast<Window>(glXGetCurrentDrawable());
  if (!display || window == 0) return;
  std::string name = programName;
  XClassHint hint{name.data(), name.data()};
  XSetClassHint(display, window, &hint);
  setWindowIcon(display, window);
}

unsigned int ofPlatformWindowDisplayMode() {
  return GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH;
}

// GLUT reports the window's own pixels.
void ofPlatformWindowPoint(int& /*x*/, int& /*y*/) {}

void ofPlatformRunFrames(void (*idle)(), void (*display)()) {
  glutIdleFunc(idle);
  glutDisplayFunc(display);
  glutMainLoop();
}

void ofPlatformRequestRedisplay() { glutPostRedisplay(); }

// Registered after glutInit, so it runs before freeglut's own clean-up, with the context alive.
void ofPlatformOnExit(void (*handler)()) { std::atexit(handler); }

void ofPlatformExitOnWindowClose() {
  // Registered after glutInit, so it runs before freeglut's own clean-up.
  std::atexit([] { exiting = true; });
  glutCloseFunc(ofPlatformExit);
}

void ofPlatformOpenSoundDeviceQuietly(const std::function<void()>& openDevice) {
  snd_lib_error_set_handler(ignoreAlsaMessage);
  // OpenAL Soft 1.19 offers no handler for its own messages, only an environment variable.
  withoutStandardError(openDevice);
}
