// What decoding pictures in a separate program costs: starting the decoder (once per game, on
// the first load), each load through the kept decoder (one per kitty built, so one per drag), and
// for comparison the same decoding inside the calling process, as the game once did it.
// Run from the repository root, where data/ is.
#include <benchmark/benchmark.h>

#include <string>

#include "ofDecodePicture.h"
#include "ofPictureDecoderClient.h"

namespace {
constexpr int maxSide = 16384;
constexpr int deadlineMilliseconds = 3000;

const char* pictureOf(const benchmark::State& state) {
  return state.range(0) == 0 ? "data/kitty.png" : "data/ratty.png";
}

void startDecoderAndLoadOnce(benchmark::State& state) {
  const std::string program = ofPictureDecoderPath();
  for ([[maybe_unused]] auto iteration : state) {
    ofPictureDecoderClient client(program, deadlineMilliseconds);
    ofPixels pixels;
    if (!client.load(pictureOf(state), pixels, maxSide)) state.SkipWithError("no picture");
  }
}
BENCHMARK(startDecoderAndLoadOnce)->Arg(0)->Unit(benchmark::kMillisecond);

void loadThroughKeptDecoder(benchmark::State& state) {
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  if (!client.load(pictureOf(state), pixels, maxSide)) state.SkipWithError("no picture");
  for ([[maybe_unused]] auto iteration : state) {
    client.load(pictureOf(state), pixels, maxSide);
    benchmark::DoNotOptimize(pixels.data.data());
  }
}
BENCHMARK(loadThroughKeptDecoder)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void decodeInProcess(benchmark::State& state) {
  ofPixels pixels;
  for ([[maybe_unused]] auto iteration : state) {
    ofDecodePicture(pictureOf(state), pixels, maxSide);
    benchmark::DoNotOptimize(pixels.data.data());
  }
}
BENCHMARK(decodeInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
