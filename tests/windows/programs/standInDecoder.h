#pragma once
// What the stand-ins for the picture decoder share: put beside a copy of the game as
// kittypen-decoder.exe, each reads the start of the first request from its standard input (the
// handle of the file lent with it, then the request's fixed part), notes it as a line in the file
// "requests" beside itself (the test counts them), and then misbehaves.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ofDecoderCrash.h"
#include "ofPictureDecoderProtocol.h"

inline void readAndNoteARequest() {
  // A crash ends it as it ends the real decoder.
  ofEndSilentlyOnCrash();
  struct {
    std::uint64_t file;
    ofPictureRequest request;
  } start{};
  auto* at = reinterpret_cast<char*>(&start);
  for (DWORD left = sizeof start, step = 0; left > 0; left -= step, at += step) {
    if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), at, left, &step, nullptr) || step == 0) {
      ExitProcess(1);
    }
  }
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
  std::ofstream(std::filesystem::path(self).parent_path() / "requests", std::ios::app)
      << "request\n";
}
