// The picture decoder program: reads requests on standard input, decodes each file with
// FreeImage and writes the answer on standard output. The game starts it and keeps it; whatever
// a damaged file does to FreeImage here (a crash, a hang, runaway memory) ends or stalls only
// this process, which the game then replaces. It prints nothing. Its one argument is the game's
// process: the decoder dies with it.
#include <FreeImage.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <new>
#include <string>

#include "ofDecodePicture.h"
#include "ofPictureDecoderProtocol.h"

namespace {
// Address space for FreeImage's libraries and a picture at the budget in its widest layouts.
constexpr rlim_t addressSpaceBytes = rlim_t{1} << 30;
// Processor time one picture may take; the game's own deadline covers waiting too.
constexpr rlim_t secondsPerPicture = 2;

bool readAll(int descriptor, void* buffer, std::size_t count) {
  auto* at = static_cast<char*>(buffer);
  while (count > 0) {
    const ssize_t step = read(descriptor, at, count);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    at += step;
    count -= static_cast<std::size_t>(step);
  }
  return true;
}

bool writeAll(int descriptor, const void* buffer, std::size_t count) {
  const auto* at = static_cast<const char*>(buffer);
  while (count > 0) {
    const ssize_t step = write(descriptor, at, count);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    at += step;
    count -= static_cast<std::size_t>(step);
  }
  return true;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KITTYPEN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KITTYPEN_ADDRESS_SANITIZER 1
#endif

// Not under AddressSanitizer (make soak), which reserves terabytes of address space for itself
// and would not start under the limit.
void limitAddressSpace() {
#ifndef KITTYPEN_ADDRESS_SANITIZER
  const rlimit limit{addressSpaceBytes, addressSpaceBytes};
  setrlimit(RLIMIT_AS, &limit);
#endif
  const rlimit noCoreFiles{0, 0};
  setrlimit(RLIMIT_CORE, &noCoreFiles);
}

// The processor-time limit counts the process's whole life, so it moves on before each picture.
void limitProcessorTimeFromNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
  rlimit limit{};
  getrlimit(RLIMIT_CPU, &limit);
  limit.rlim_cur = used + 1 + secondsPerPicture;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
  }
  setrlimit(RLIMIT_CPU, &limit);
}

// The kernel ends the decoder when the game ends, even while it is stuck in FreeImage; a game that
// ended before the request was made is noticed by no longer being the parent.
bool dieWithTheGame(const char* game) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  return game && std::to_string(getppid()) == game;
}

void ignoreMessage(FREE_IMAGE_FORMAT, const char*) {}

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

int main(int argumentCount, char** arguments) {
  if (!dieWithTheGame(argumentCount > 1 ? arguments[1] : nullptr)) return 1;
  limitAddressSpace();
  FreeImage_SetOutputMessage(ignoreMessage);
  ofPictureRequest request;
  while (readAll(STDIN_FILENO, &request, sizeof request)) {
    if (request.pathLength > ofPicturePathLimit) return 1;
    std::string path(request.pathLength, '\0');
    if (!readAll(STDIN_FILENO, path.data(), path.size())) return 1;
    limitProcessorTimeFromNow();
    const ofPixels pixels = decode(path, request.maxSide);
    ofPictureAnswer answer;
    if (!pixels.empty()) answer = {pixels.width, pixels.height, pixels.type};
    if (!writeAll(STDOUT_FILENO, &answer, sizeof answer) ||
        !writeAll(STDOUT_FILENO, pixels.data.data(), pixels.data.size())) {
      return 1;
    }
  }
  return 0;
}
