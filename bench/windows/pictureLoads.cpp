// A drag motion's load of a picture at the pixel budget on Windows, as kittypen-remembered-loads
// measures it on Linux: through the decoder every time (as the Windows game once loaded), then
// remembered, against a plain copy of the pixels; the game's processor time and the wall clock of
// each, from one run. Prints a table.
//   kittypen-picture-loads.exe PICTURE [LOADS]     with the decoder program beside it
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ofPictureDecoderClient.h"
#include "ofPictureDecoderProtocol.h"
#include "ofPixels.h"

namespace {
constexpr int maxSide = 16384;
// Where each copy's middle byte goes, so that the copy is made.
volatile unsigned char sink = 0;

double processorMilliseconds() {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto count = [](const FILETIME& time) {
    return static_cast<double>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                               time.dwLowDateTime);
  };
  return (count(kernel) + count(user)) / 10000.0;
}

struct Cost {
  double processor = 0;
  double wall = 0;
};

template <typename Load>
Cost measure(int loads, Load load) {
  const double processorBefore = processorMilliseconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  for (int at = 0; at < loads; ++at) {
    if (!load()) {
      std::fprintf(stderr, "kittypen-picture-loads: the picture did not load\n");
      std::exit(1);
    }
  }
  const std::chrono::duration<double, std::milli> wall =
      std::chrono::steady_clock::now() - wallBefore;
  return {(processorMilliseconds() - processorBefore) / loads, wall.count() / loads};
}
}  // namespace

int main(int argumentCount, char** arguments) {
  if (argumentCount < 2) {
    std::fprintf(stderr, "usage: kittypen-picture-loads PICTURE [LOADS]\n");
    return 2;
  }
  const std::string picture = arguments[1];
  const int loads = argumentCount > 2 ? std::atoi(arguments[2]) : 20;
  ofPixels pixels;
  if (!ofLoadPixels(picture, pixels, maxSide)) {
    std::fprintf(stderr, "kittypen-picture-loads: cannot load %s\n", picture.c_str());
    return 1;
  }
  ofPictureDecoderClient client(ofPictureDecoderPath(), ofPictureLoadDeadlineMilliseconds * 10);
  const Cost decoded = measure(loads, [&] { return client.load(picture, pixels, maxSide); });
  const Cost remembered = measure(loads, [&] { return ofLoadPixels(picture, pixels, maxSide); });
  const Cost copied = measure(loads, [&] {
    const ofPixels copy = pixels;
    sink = copy.data[copy.data.size() / 2];
    return !copy.empty();
  });
  std::printf("%d x %d pixels, %d loads each\n\n", pixels.width, pixels.height, loads);
  std::printf("| load | game's processor time (ms) | wall clock (ms) |\n|---|---|---|\n");
  std::printf("| through the decoder | %.2f | %.2f |\n", decoded.processor, decoded.wall);
  std::printf("| remembered | %.2f | %.2f |\n", remembered.processor, remembered.wall);
  std::printf("| plain copy | %.2f | %.2f |\n\n", copied.processor, copied.wall);
  std::printf(
      "Remembered over a plain copy: %.2f times the wall clock; through the decoder over "
      "remembered: %.1f times.\n",
      remembered.wall / copied.wall, decoded.wall / remembered.wall);
  return 0;
}
