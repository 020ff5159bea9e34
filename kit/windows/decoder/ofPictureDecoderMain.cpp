// The picture decoder program on Windows: reads requests on standard input, each preceded by the
// handle of the opened file it names, which the game has put in this process; decodes each file
// with the Windows Imaging Component and writes the answer on standard output. The game starts it
// in a job that caps its memory and keeps it; whatever a damaged file does to a codec here (a
// crash, a hang, runaway memory) ends or stalls only this process, which the game then replaces.
// It prints nothing.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ofDecodePicture.h"
#include "ofDecoderCrash.h"
#include "ofPictureDecoderLoop.h"

namespace {
// Standard input and output, the two ends of the game's named pipe.
class PipeStream : public ofPictureDecoderStream {
 public:
  PipeStream() = default;
  ~PipeStream() override { closeFile(); }
  PipeStream(const PipeStream&) = delete;
  PipeStream& operator=(const PipeStream&) = delete;

  bool read(void* buffer, std::size_t count) override {
    if (requestStarts) {
      std::uint64_t handle = 0;
      if (!readAll(&handle, sizeof handle)) return false;
      closeFile();
      // A handle is a number in this process's table, put there by the game.
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      file = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
      requestStarts = false;
    }
    return readAll(buffer, count);
  }

  bool write(const void* buffer, std::size_t count) override {
    // The next read begins the next request.
    requestStarts = true;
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

  bool decode(const std::string& /*name*/, ofPixels& pixels, int maxSide) override {
    const bool decoded = ofDecodePicture(file, pixels, maxSide);
    closeFile();
    return decoded;
  }

 private:
  bool readAll(void* buffer, std::size_t count) {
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

  void closeFile() {
    if (file) CloseHandle(file);
    file = nullptr;
  }

  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE file = nullptr;
  bool requestStarts = true;
};
}  // namespace

int main() {
  ofEndSilentlyOnCrash();
  PipeStream stream;
  return ofServePictureRequests(stream);
}
