// Windows: the multimedia timer's clock and Sleep, GetTickCount for the seed, WGL's swap control,
// the GLUT window's main loop (ofWin32Glut.cpp), a window-procedure hook for closing, and the
// console of whoever started the game.
#include "ofPlatform.h"

#include <GL/glut.h>
#include <io.h>
#include <mmsystem.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>

#include "ofEndDuringWait.h"
#include "ofOutputRelay.h"

namespace {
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

// WGL lists its extensions through an extension of its own, or among GL's.
bool offersWglExtension(const char* name) {
  using ExtensionsOfDevice = const char*(WINAPI*)(HDC);
  using Extensions = const char*(WINAPI*)();
  if (auto ofDevice = reinterpret_cast<ExtensionsOfDevice>(
          reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringARB")))) {
    if (listsExtension(ofDevice(wglGetCurrentDC()), name)) return true;
  }
  if (auto extensions = reinterpret_cast<Extensions>(
          reinterpret_cast<void*>(wglGetProcAddress("wglGetExtensionsStringEXT")))) {
    if (listsExtension(extensions(), name)) return true;
  }
  return listsExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

// Set by a console's Ctrl+C, Ctrl+Break or close, on a thread of the console's.
volatile LONG endRequested = 0;

BOOL WINAPI noteConsoleEnd(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  // A second request, should the way out hang, ends the process at once.
  if (InterlockedExchange(&endRequested, 1) != 0) ExitProcess(STATUS_CONTROL_C_EXIT);
  // Windows ends the process once this returns from a close; the game ends itself meanwhile.
  if (event == CTRL_CLOSE_EVENT) Sleep(INFINITE);
  return TRUE;
}

// Registered before any other exit-time clean-up, so it runs after all of them: a game ended from
// its console reports so, as Windows's own handler would have.
void endAsInterrupted() {
  if (endRequested == 0) return;
  std::fflush(nullptr);
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

WNDPROC glutWindowProcedure = nullptr;

// The design's hook on the window procedure: closing ends the game; everything else goes on to
// the GLUT window's own procedure unchanged.
LRESULT CALLBACK closingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_DESTROY) ofPlatformExit();
  return CallWindowProcA(glutWindowProcedure, window, message, wParam, lParam);
}

bool exiting = false;

// Count lines that could not be written (a full disk, say): the game then ends with status 1.
bool outputFailed = false;

// A reader that has gone is the reader's choice, not a failure; anything else is said once, in
// the words the C runtime has for it where it has them.
void noteOutputFailure(const char* reason) {
  if (outputFailed) return;
  outputFailed = true;
  std::fprintf(stderr, "kittypen: cannot write the herd count on standard output: %s\n", reason);
}

void noteOutputFailure(DWORD error) {
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
    noteOutputFailure(std::strerror(ENOSPC));
    return;
  }
  char reason[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                 reason, sizeof reason, nullptr);
  std::size_t length = std::strlen(reason);
  while (length > 0 && (reason[length - 1] == '\n' || reason[length - 1] == '\r')) {
    reason[--length] = '\0';
  }
  noteOutputFailure(reason);
}

bool stopWaitingForOutput() { return exiting || endRequested != 0; }

// Escape or a close seen while the game waited on something of its own (ofEndDuringWait.h).
bool endAskedDuringWait = false;
}  // namespace

void ofPlatformExit() {
  if (exiting) return;
  exiting = true;
  ofPlatformFlushFrameOutput();
  std::exit(outputFailed ? 1 : 0);
}

int ofPlatformMilliseconds() { return static_cast<int>(timeGetTime()); }

void ofPlatformSleepMilliseconds(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds < 0 ? 0 : milliseconds));
}

unsigned int ofPlatformTickCount() { return GetTickCount(); }

void ofPlatformSetSwapInterval(int interval) {
  if (!wglGetCurrentContext() || !offersWglExtension("WGL_EXT_swap_control")) return;
  using SwapInterval = BOOL(WINAPI*)(int);
  if (auto setInterval = reinterpret_cast<SwapInterval>(
          reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")))) {
    setInterval(interval);
  }
}

void ofPlatformGuardStandardStreams() {
  // The game is a windowed program: double-clicked, it opens no console. Started from one (by its
  // console twin kittypen.com, or from a prompt as kittypen.exe), it joins that console, so that
  // Ctrl+C reaches it, and writes its lines there unless it was given streams of its own
  // (redirected, or the twin's), which it keeps.
  const HANDLE given[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                          GetStdHandle(STD_ERROR_HANDLE)};
  const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  const struct {
    DWORD handle;
    FILE* stream;
    const char* mode;
  } streams[] = {{STD_INPUT_HANDLE, stdin, "r"},
                 {STD_OUTPUT_HANDLE, stdout, "w"},
                 {STD_ERROR_HANDLE, stderr, "w"}};
  for (std::size_t which = 0; which < std::size(streams); ++which) {
    const auto& standard = streams[which];
    if (_fileno(standard.stream) >= 0 && _get_osfhandle(_fileno(standard.stream)) >= 0) {
      // Joining the console may have put its own handles in place of the given ones.
      SetStdHandle(standard.handle, given[which]);
      continue;
    }
    const bool toConsole = attached && standard.handle != STD_INPUT_HANDLE;
    // Without a console or a redirection the lines go nowhere, harmlessly.
    if (!std::freopen(toConsole ? "CONOUT$" : "NUL", standard.mode, standard.stream)) {
      std::freopen("NUL", standard.mode, standard.stream);
    }
  }
  ofOutputRelayStart();
}

void ofPlatformCatchEndingSignals() {
  std::atexit(endAsInterrupted);
  SetConsoleCtrlHandler(noteConsoleEnd, TRUE);
}

bool ofPlatformEndRequested() { return endRequested != 0 || endAskedDuringWait; }

// Looked for in the queue, where the messages before them (a drag's motions, say) stay for the
// game once the wait is over; a peek also hands over what other threads send, such as a close
// from the taskbar, which ends the game through the closing hook.
bool ofEndRequestedDuringWait() {
  if (ofPlatformEndRequested() || exiting) return true;
  MSG message;
  const auto queued = [&message](UINT kind) {
    return PeekMessageW(&message, nullptr, kind, kind, PM_NOREMOVE | PM_NOYIELD) != 0;
  };
  if ((queued(WM_KEYDOWN) && message.wParam == VK_ESCAPE) ||
      (queued(WM_SYSCOMMAND) && (message.wParam & 0xFFF0) == SC_CLOSE) || queued(WM_CLOSE) ||
      queued(WM_QUIT)) {
    endAskedDuringWait = true;
  }
  return endAskedDuringWait;
}

// Windows always has its desktop.
void ofPlatformRequireDisplay(const char* /*programName*/) {}

// Our GLUT registers the window's class under the program's name, which is how a taskbar groups
// it, with the program's own icon (resources/).
void ofPlatformNameWindow(const char* /*programName*/) {}

// Each frame's lines leave in one write, and a reader that is slow is waited for, as on Linux,
// unless the game is ending.
void ofPlatformFlushFrameOutput() {
  if (std::fflush(stdout) != 0) {
    // Standard output the relay could not take over.
    if (errno != EPIPE) noteOutputFailure(std::strerror(errno));
    std::clearerr(stdout);
  }
  ofOutputRelayWait(stopWaitingForOutput);
  if (const DWORD error = ofOutputRelayTakeFailure()) noteOutputFailure(error);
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

void ofPlatformOnExit(void (*handler)()) { std::atexit(handler); }

void ofPlatformExitOnWindowClose() {
  const HWND window = WindowFromDC(wglGetCurrentDC());
  if (!window) return;
  // Win32 hands the procedure over as an integer.
  glutWindowProcedure = reinterpret_cast<WNDPROC>(  // NOLINT(performance-no-int-to-ptr)
      GetWindowLongPtrA(window, GWLP_WNDPROC));
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(closingHook));
}

// waveOut prints nothing of its own.
void ofPlatformOpenSoundDeviceQuietly(const std::function<void()>& openDevice) { openDevice(); }
