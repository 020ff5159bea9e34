// The picture decoder program on Windows: reads requests on standard input, decodes each file with
// the Windows Imaging Component and writes the answer on standard output. The game starts it in a
// job that caps its memory and keeps it; whatever a damaged file does to a codec here (a crash, a
// hang, runaway memory) ends or stalls only this process, which the game then replaces. It prints
// nothing.
#include <windows.h>

#include <cstddef>
#include <string>

#include "ofDecodePicture.h"
#include "ofDecoderCrash.h"
#include "ofPictureDecoderLoop.h"

namespace {
// Standard input and output, the two ends of the game's named pipe.
class PipeStream : public ofPictureDecoderStream {
 public:
  bool read(void* buffer, std::size_t count) override {
    auto* at = static_cast<char*>(buffer);
    while (count > 0) {
      DWORD step = 0;
      if (!ReadFile(input, at, static_cast<DWORD>(count), &step, nullptr) || step == 0) {
        return false;
      }
      at += step;
      count -= step;
    }
    return true;
  }

  bool write(const void* buffer, std::size_t count) override {
    const auto* at = static_cast<const char*>(buffer);
    while (count > 0) {
      DWORD step = 0;
      if (!WriteFile(output, at, static_cast<DWORD>(count), &step, nullptr) || step == 0) {
        return false;
      }
      at += step;
      count -= step;
    }
    return true;
  }

  bool decode(const std::string& path, ofPixels& pixels, int maxSide) override {
    return ofDecodePicture(path, pixels, maxSide);
  }

 private:
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
};
}  // namespace

int main() {
  ofEndSilentlyOnCrash();
  PipeStream stream;
  return ofServePictureRequests(stream);
}
