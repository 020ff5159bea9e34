#pragma once
// How the decoder program ends when a codec crashes in it: at once, with no dialog and not a word,
// and with the exception's code as its status; the game sees it gone and fails the load.
#include <windows.h>

// The error mode is what Windows heeds. Wine ignores it (and the job's limit that should end the
// process): it writes the crash on the game's terminal and starts its debugger, which holds the
// crashed decoder, so the game waits out its deadline, and leaves a "Program Error" dialog on the
// player's screen for every crash. A filter of the process's own comes before all of that.
inline LONG WINAPI ofEndOnCrash(EXCEPTION_POINTERS* crash) {
  TerminateProcess(GetCurrentProcess(), crash->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

inline void ofEndSilentlyOnCrash() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(ofEndOnCrash);
}
