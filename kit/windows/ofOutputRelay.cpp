#include "ofOutputRelay.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {
HANDLE printed = nullptr;     // where the relay reads what the game printed
HANDLE realOutput = nullptr;  // the standard output the game was given
HANDLE passedOn = nullptr;    // set each time the relay has handled what it read
volatile LONG holding = 0;    // bytes read and not yet written or dropped
volatile LONG failure = 0;    // the first failed write's error, until taken
bool readerGone = false;

// Windows says so of a pipe whose reading end is closed in three ways, Wine in the last.
bool isReaderGone(DWORD error) {
  return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

// What a failed write left of a frame, written first when the output takes more again; frames
// that find no room at all are dropped whole.
std::string leftOver;

bool writeAll(const char* bytes, DWORD size, DWORD& written) {
  written = 0;
  while (written < size) {
    DWORD now = 0;
    if (!WriteFile(realOutput, bytes + written, size - written, &now, nullptr)) return false;
    written += now;
  }
  return true;
}

void passOn(const char* bytes, DWORD size) {
  if (readerGone) return;
  DWORD written = 0;
  if (!leftOver.empty()) {
    if (!writeAll(leftOver.data(), static_cast<DWORD>(leftOver.size()), written)) {
      leftOver.erase(0, written);
    } else {
      leftOver.clear();
    }
    if (!leftOver.empty()) return;
  }
  if (writeAll(bytes, size, written)) return;
  const DWORD error = GetLastError();
  if (isReaderGone(error)) {
    readerGone = true;
    return;
  }
  InterlockedCompareExchange(&failure, static_cast<LONG>(error), 0);
  if (written > 0) leftOver.assign(bytes + written, size - written);
}

DWORD WINAPI relay(void*) {
  static char chunk[1 << 16];
  DWORD size = 0;
  while (ReadFile(printed, chunk, sizeof chunk, &size, nullptr)) {
    InterlockedExchangeAdd(&holding, static_cast<LONG>(size));
    passOn(chunk, size);
    InterlockedExchangeAdd(&holding, -static_cast<LONG>(size));
    SetEvent(passedOn);
  }
  return 0;
}

bool caughtUp() {
  DWORD waiting = 0;
  if (!PeekNamedPipe(printed, nullptr, 0, nullptr, &waiting, nullptr)) return true;
  return waiting == 0 && InterlockedCompareExchange(&holding, 0, 0) == 0;
}
}  // namespace

void ofOutputRelayStart() {
  // The C runtime's own handle for standard output, whichever way it was set up (given, the
  // console's or NUL's; ofPlatformGuardStandardStreams), which it hands over as an integer.
  const auto given = reinterpret_cast<HANDLE>(  // NOLINT(performance-no-int-to-ptr)
      _get_osfhandle(_fileno(stdout)));
  if (given == nullptr || given == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), given, GetCurrentProcess(), &realOutput, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return;
  }
  HANDLE reading = nullptr;
  HANDLE printing = nullptr;
  passedOn = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  // Big enough that the game's printing never waits on the relay.
  if (!passedOn || !CreatePipe(&reading, &printing, nullptr, 1 << 20)) return;
  printed = reading;
  const HANDLE thread = CreateThread(nullptr, 0, relay, nullptr, 0, nullptr);
  if (!thread) {
    printed = nullptr;
    CloseHandle(reading);
    CloseHandle(printing);
    return;
  }
  CloseHandle(thread);
  std::fflush(stdout);
  // Text mode, as standard output was: lines still end in CR LF.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(printing), _O_TEXT);
  if (descriptor >= 0 && _dup2(descriptor, _fileno(stdout)) == 0) _close(descriptor);
}

void ofOutputRelayWait(bool (*stopWaiting)()) {
  if (!printed) return;
  while (!caughtUp() && !stopWaiting()) {
    // Woken by the relay's progress or by a message; a console's Ctrl+C within a few hundredths.
    MsgWaitForMultipleObjects(1, &passedOn, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Left for the main loop, which ends the game on it.
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

DWORD ofOutputRelayTakeFailure() { return static_cast<DWORD>(InterlockedExchange(&failure, 0)); }
