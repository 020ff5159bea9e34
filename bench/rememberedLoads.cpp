// What remembering each file's result saves the game, against loading every time as it once did:
// a drag motion's load of a picture at the pixel budget (2048 x 2048), start-up's nine loads when
// the kitty is a picture the decoder cannot finish, and the sound kept of a 140-minute mew.
// Run from the repository root, where tests/fixtures/ is.
#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "FileContents.h"
#include "SlowPicture.h"
#include "ofMp3Decoder.h"
#include "ofPictureDecoderClient.h"
#include "ofPixels.h"

namespace fs = std::filesystem;

namespace {
constexpr int maxSide = 16384;
constexpr int deadlineMilliseconds = 3000;
constexpr int startupLoads = 9;  // the rat, then eight kitties

const fs::path folder = fs::temp_directory_path() / "kittypen-remembered-loads";

// Noise, so that PNG's compression does not make the decode cheap.
std::string budgetPicture() {
  const fs::path path = folder / "budget.png";
  if (fs::exists(path)) return path.string();
  fs::create_directories(folder);
  FIBITMAP* bitmap = FreeImage_Allocate(2048, 2048, 24);
  std::mt19937 random(1);
  for (unsigned row = 0; row < 2048; ++row) {
    BYTE* line = FreeImage_GetScanLine(bitmap, static_cast<int>(row));
    for (unsigned byte = 0; byte < 2048 * 3; ++byte) line[byte] = static_cast<BYTE>(random() >> 24);
  }
  FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
  FreeImage_Unload(bitmap);
  return path.string();
}

std::string slowPicture() {
  const fs::path path = folder / "slow.jpg";
  fs::create_directories(folder);
  if (!fs::exists(path)) writeSlowPicture(path, 40000);
  return path.string();
}

void dragMotionAtBudgetDecoded(benchmark::State& state) {
  const std::string picture = budgetPicture();
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  for ([[maybe_unused]] auto iteration : state) {
    if (!client.load(picture, pixels, maxSide)) state.SkipWithError("no picture");
  }
}
BENCHMARK(dragMotionAtBudgetDecoded)->Unit(benchmark::kMillisecond);

void dragMotionAtBudgetRemembered(benchmark::State& state) {
  const std::string picture = budgetPicture();
  ofPixels pixels;
  if (!ofLoadPixels(picture, pixels, maxSide)) state.SkipWithError("no picture");
  for ([[maybe_unused]] auto iteration : state) {
    if (!ofLoadPixels(picture, pixels, maxSide)) state.SkipWithError("no picture");
  }
}
BENCHMARK(dragMotionAtBudgetRemembered)->Unit(benchmark::kMillisecond);

void dragMotionAtBudgetCopy(benchmark::State& state) {
  ofPixels pixels;
  ofLoadPixels(budgetPicture(), pixels, maxSide);
  for ([[maybe_unused]] auto iteration : state) {
    ofPixels copy = pixels;
    benchmark::DoNotOptimize(copy.data.data());
  }
}
BENCHMARK(dragMotionAtBudgetCopy)->Unit(benchmark::kMillisecond);

void startupWithSlowPictureEveryTime(benchmark::State& state) {
  const std::string picture = slowPicture();
  for ([[maybe_unused]] auto iteration : state) {
    ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
    ofPixels pixels;
    for (int load = 0; load < startupLoads; ++load) client.load(picture, pixels, maxSide);
  }
}
BENCHMARK(startupWithSlowPictureEveryTime)->Iterations(1)->Unit(benchmark::kSecond);

void startupWithSlowPictureRemembered(benchmark::State& state) {
  const std::string picture = slowPicture();
  for ([[maybe_unused]] auto iteration : state) {
    ofPixels pixels;
    for (int load = 0; load < startupLoads; ++load) ofLoadPixels(picture, pixels, maxSide);
  }
}
BENCHMARK(startupWithSlowPictureRemembered)->Iterations(1)->Unit(benchmark::kSecond);

// The samples kept, in MiB, and the time to decode them.
void longSoundKept(benchmark::State& state) {
  const fs::path path = folder / "long.mp3";
  fs::create_directories(folder);
  const std::string frames = readFile("tests/fixtures/robustness/sounds/four-minutes.mp3");
  std::string bytes;
  for (int copy = 0; copy < 35; ++copy) bytes += frames;
  writeFile(path, bytes);
  ofDecodedSound sound;
  for ([[maybe_unused]] auto iteration : state) ofDecodeMp3(path.string(), sound);
  state.counters["kept MiB"] =
      static_cast<double>(sound.samples.size() * sizeof(std::int16_t)) / (1 << 20);
  state.counters["minutes kept"] = static_cast<double>(sound.frameCount()) / 8000 / 60;
}
BENCHMARK(longSoundKept)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
