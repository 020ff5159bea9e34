// MP3 on the web: the browser decoded each data file while the page loaded (page/ofDataFolder.js);
// this copies the samples it kept into 16-bit samples. The browser takes other audio too, so the
// file must begin as MP3 does, as on the desktop. A sound longer than the budget keeps its
// beginning, as on the desktop.
#include "ofMp3Decoder.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ofHeapRoom.h"
#include "ofMp3Header.h"

namespace {
// The size of the file at `path` as fetched; -1 when there is none.
EM_JS(int, fileSize, (const char* path), {
  var sound = Module['dataSounds'][UTF8ToString(path)];
  return sound ? sound.bytes.length : -1;
});

EM_JS(void, copyFile, (const char* path, unsigned char* bytes),
      { HEAPU8.set(Module['dataSounds'][UTF8ToString(path)].bytes, bytes); });

// The number of sample frames of the decoded sound at `path`, with its channel count and rate;
// 0 when there is none.
EM_JS(int, decodedFrames, (const char* path, int* channels, int* rate), {
  var sound = Module['dataSounds'][UTF8ToString(path)];
  if (sound.channels.length == 0) return 0;
  HEAP32[channels >> 2] = sound.channels.length;
  HEAP32[rate >> 2] = sound.rate;
  return sound.channels[0].length;
});

// `count` samples of one of the decoded sound's channels from sample frame `first` on, into
// `values`.
EM_JS(void, copyChannel, (const char* path, int channel, int first, int count, float* values), {
  var samples = Module['dataSounds'][UTF8ToString(path)].channels[channel];
  HEAPF32.set(samples.subarray(first, first + count), values >> 2);
});

// Interleaves the decoded sound's channels into `samples`, clamped to 16 bits: a stretch at a time
// through a small buffer, as a long sound's samples take much of the heap already.
void copyDecodedSamples(const char* path, int frames, int channels, std::int16_t* samples) {
  constexpr int stretch = 16384;
  std::vector<float> values(stretch);
  for (int first = 0; first < frames; first += stretch) {
    const int count = std::min(stretch, frames - first);
    for (int channel = 0; channel < channels; ++channel) {
      copyChannel(path, channel, first, count, values.data());
      std::int16_t* out = samples + static_cast<std::ptrdiff_t>(first) * channels + channel;
      for (int frame = 0; frame < count; ++frame, out += channels) {
        const double value = std::fmax(-1.0f, std::fmin(1.0f, values[frame]));
        *out = static_cast<std::int16_t>(std::floor(value * 32767 + 0.5));
      }
    }
  }
}

bool startsWithMp3Frame(const std::string& path) {
  const int size = fileSize(path.c_str());
  if (size < 0 || !ofHeapHasRoomFor(static_cast<std::size_t>(size))) return false;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  copyFile(path.c_str(), bytes.data());
  return ofStartsWithMp3Frame(bytes.data(), bytes.size());
}
}  // namespace

bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  sound = ofDecodedSound{};
  if (!startsWithMp3Frame(path)) return false;
  int channels = 0;
  int rate = 0;
  const int decoded = decodedFrames(path.c_str(), &channels, &rate);
  if (decoded <= 0) return false;
  const int frames = static_cast<int>(
      std::min<std::size_t>(decoded, ofSoundSampleBudget / static_cast<std::size_t>(channels)));
  const auto samples = static_cast<std::size_t>(frames) * channels;
  if (!ofHeapHasRoomFor(samples * sizeof(std::int16_t))) return false;
  sound.samples.resize(static_cast<std::size_t>(samples));
  copyDecodedSamples(path.c_str(), frames, channels, sound.samples.data());
  sound.channels = channels;
  sound.sampleRate = rate;
  return true;
}
