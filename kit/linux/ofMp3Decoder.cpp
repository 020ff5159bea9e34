#include "ofMp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

#include "ofMp3Header.h"

namespace {
struct HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

bool libraryReady() {
  // mpg123_init is a no-op from 1.27 on but still required by older libraries.
  static const bool ready = mpg123_init() == MPG123_OK;
  return ready;
}

Handle openQuietly(const std::string& path) {
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return nullptr;
  // A stream that breaks off midway ends there rather than resyncing into whatever follows.
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC, 0);
  // Ask for 16-bit signed output only, in whatever channel count and rate the file has.
  mpg123_format_none(handle.get());
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) {
    mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return nullptr;
  return handle;
}

// Reads samples until the stream ends or the budget is full, keeping a sample for every channel.
void readWithinBudget(mpg123_handle* handle, int channels, std::vector<std::int16_t>& samples) {
  const std::size_t budget = ofSoundSampleBudget / channels * channels;
  unsigned char chunk[16384];
  while (samples.size() < budget) {
    size_t bytesRead = 0;
    const int status = mpg123_read(handle, chunk, sizeof chunk, &bytesRead);
    const auto* read = reinterpret_cast<const std::int16_t*>(chunk);
    const std::size_t count = std::min(bytesRead / sizeof(std::int16_t), budget - samples.size());
    samples.insert(samples.end(), read, read + count);
    if (status != MPG123_OK) break;
  }
}

}  // namespace

bool ofPlatformDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  if (!ofStartsWithMp3Frame(path) || !libraryReady()) return false;
  Handle handle = openQuietly(path);
  if (!handle) return false;

  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return false;
  // The output format is fixed from here on; a stream that changes it midway ends the decode.
  mpg123_format_none(handle.get());
  mpg123_format(handle.get(), rate, channels, encoding);

  readWithinBudget(handle.get(), channels, sound.samples);
  if (sound.samples.empty()) return false;
  sound.channels = channels;
  sound.sampleRate = rate;
  return true;
}
