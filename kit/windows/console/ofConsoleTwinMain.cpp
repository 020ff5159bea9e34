// kittypen.com, the game's console twin. kittypen.exe is a windowed program, so that a
// double-click opens no console; but Command Prompt does not wait for a windowed program. Typed
// as "kittypen", this program runs instead (.COM comes before .EXE in PATHEXT): it starts the
// game beside it with this console's standard streams, waits for it and ends with its status,
// so that the prompt comes back when the game ends, the count lines do not mix with it and
// %ERRORLEVEL% is the game's. The game attaches to this console itself, so Ctrl+C reaches it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::wstring ownPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The game: this program's own path with .exe in place of its extension.
std::wstring gamePath() {
  std::wstring path = ownPath();
  const std::size_t dot = path.find_last_of(L'.');
  const std::size_t separator = path.find_last_of(L"\\/");
  if (path.empty() || dot == std::wstring::npos ||
      (separator != std::wstring::npos && dot < separator)) {
    return {};
  }
  return path.replace(dot, std::wstring::npos, L".exe");
}

// What followed this program's own name on its command line, by the rule Windows uses to split
// off the first word: quoted up to the next quote, or up to the first space or tab.
std::wstring argumentsAfterOwnName() {
  const wchar_t* at = GetCommandLineW();
  if (*at == L'"') {
    for (++at; *at && *at != L'"'; ++at) {
    }
    if (*at) ++at;
  } else {
    for (; *at && *at != L' ' && *at != L'\t'; ++at) {
    }
  }
  return at;
}

// The console's Ctrl+C and Ctrl+Break reach the game too, which ends as interrupted; this program
// waits for that and passes its status on.
BOOL WINAPI waitForTheGame(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

// The game takes these streams as its own, which it can only if they may be inherited.
HANDLE inheritable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  return handle;
}
}  // namespace

int main() {
  const std::wstring game = gamePath();
  std::wstring commandLine = L"\"" + game + L"\"" + argumentsAfterOwnName();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable(STD_INPUT_HANDLE);
  startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
  startup.hStdError = inheritable(STD_ERROR_HANDLE);
  SetConsoleCtrlHandler(waitForTheGame, TRUE);
  PROCESS_INFORMATION started{};
  if (game.empty() || !CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &started)) {
    std::fprintf(stderr, "kittypen: cannot start the game %ls (error %lu)\n", game.c_str(),
                 GetLastError());
    return 1;
  }
  CloseHandle(started.hThread);
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}
