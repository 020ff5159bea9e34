// The picture decoder program on Windows: reads requests on standard input, decodes each file with
// the Windows Imaging Component and writes the answer on standard output. The game starts it in a
// job that caps its memory and keeps it; whatever a damaged file does to a codec here (a crash, a
// hang, runaway memory) ends or stalls only this process, which the game then replaces. It prints
// nothing.
#include <windows.h>

#include <cstddef>
#include <new>
#include <string>

#include "ofDecodePicture.h"
#include "ofPictureDecoderProtocol.h"

namespace {
bool readAll(HANDLE from, void* buffer, std::size_t count) {
  auto* at = static_cast<char*>(buffer);
  while (count > 0) {
    DWORD step = 0;
    if (!ReadFile(from, at, static_cast<DWORD>(count), &step, nullptr) || step == 0) return false;
    at += step;
    count -= step;
  }
  return true;
}

bool writeAll(HANDLE to, const void* buffer, std::size_t count) {
  const auto* at = static_cast<const char*>(buffer);
  while (count > 0) {
    DWORD step = 0;
    if (!WriteFile(to, at, static_cast<DWORD>(count), &step, nullptr) || step == 0) return false;
    at += step;
    count -= step;
  }
  return true;
}

ofPixels decode(const std::string& path, int maxSide) {
  ofPixels pixels;
  try {
    if (!ofDecodePicture(path, pixels, maxSide)) pixels = ofPixels{};
  } catch (const std::bad_alloc&) {
    pixels = ofPixels{};
  }
  return pixels;
}
}  // namespace

int main() {
  // No dialog for a crash: the game notices a decoder that has gone and starts another.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  ofPictureRequest request;
  while (readAll(input, &request, sizeof request)) {
    if (request.pathLength > ofPicturePathLimit) return 1;
    std::string path(request.pathLength, '\0');
    if (!readAll(input, path.data(), path.size())) return 1;
    const ofPixels pixels = decode(path, request.maxSide);
    ofPictureAnswer answer;
    if (!pixels.empty()) answer = {pixels.width, pixels.height, pixels.type};
    if (!writeAll(output, &answer, sizeof answer) ||
        !writeAll(output, pixels.data.data(), pixels.data.size())) {
      return 1;
    }
  }
  return 0;
}
