// MP3 on the web: the browser decodes each packed sound while the page loads
// (page/ofSoundPreload.js, a preload plugin); this copies the samples it kept into 16-bit samples.
// The browser takes other audio too, so the file must begin as MP3 does, as on the desktop.
#include "ofMp3Decoder.h"

#include <emscripten.h>

#include <cstddef>

#include "ofMp3Header.h"

namespace {
// The number of sample frames of the decoded sound at `path`, with its channel count and rate;
// 0 when there is none.
EM_JS(int, decodedFrames, (const char* path, int* channels, int* rate), {
  var sound = Module['decodedSounds'][PATH_FS.resolve(UTF8ToString(path))];
  if (!sound || sound.channels.length == 0) return 0;
  HEAP32[channels >> 2] = sound.channels.length;
  HEAP32[rate >> 2] = sound.rate;
  return sound.channels[0].length;
});

// Interleaves the decoded sound's channels into `samples`, clamped to 16 bits.
EM_JS(void, copyDecodedSamples, (const char* path, short* samples), {
  var sound = Module['decodedSounds'][PATH_FS.resolve(UTF8ToString(path))];
  var channels = sound.channels;
  var frames = channels[0].length;
  var out = samples >> 1;
  for (var frame = 0; frame < frames; ++frame) {
    for (var channel = 0; channel < channels.length; ++channel) {
      var value = Math.max(-1, Math.min(1, channels[channel][frame]));
      HEAP16[out++] = Math.round(value * 32767);
    }
  }
});
}  // namespace

bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  sound = ofDecodedSound{};
  if (!ofStartsWithMp3Frame(path)) return false;
  int channels = 0;
  int rate = 0;
  const int frames = decodedFrames(path.c_str(), &channels, &rate);
  if (frames <= 0) return false;
  sound.samples.resize(static_cast<std::size_t>(frames) * channels);
  copyDecodedSamples(path.c_str(), sound.samples.data());
  sound.channels = channels;
  sound.sampleRate = rate;
  return true;
}
