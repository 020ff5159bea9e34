#include "ofMp3Decoder.h"

#include <mpg123.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {
struct HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// ID3v2 tags that precede the audio: "ID3", version, revision, flags, a 28-bit size in four
// 7-bit bytes, and a footer of 10 more bytes when flag bit 4 is set.
long id3v2TagLength(const unsigned char* header) {
  if (std::memcmp(header, "ID3", 3) != 0 || header[3] == 0xff || header[4] == 0xff) return 0;
  long size = 0;
  for (int i = 6; i < 10; ++i) {
    if (header[i] & 0x80) return 0;
    size = size * 128 + header[i];
  }
  const bool hasFooter = header[5] & 0x10;
  return 10 + size + (hasFooter ? 10 : 0);
}

// MPEG audio layer III with a listed bit rate and sample rate. mpg123 would take any layer and
// search the first kilobytes for something that looks like a frame, which in a WAV or Ogg file
// finds noise.
bool isLayer3FrameHeader(const unsigned char* header) {
  const bool sync = header[0] == 0xff && (header[1] & 0xe0) == 0xe0;
  const int version = (header[1] >> 3) & 3;
  const int layer = (header[1] >> 1) & 3;
  const int bitRateIndex = header[2] >> 4;
  const int sampleRateIndex = (header[2] >> 2) & 3;
  return sync && version != 1 && layer == 1 && bitRateIndex != 0 && bitRateIndex != 15 &&
         sampleRateIndex != 3;
}

// True when the file's audio begins with a layer III frame, right after any ID3v2 tags.
bool startsWithMp3Frame(const std::string& path) {
  // A named pipe or a device under the sound's name would block or never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             std::fclose);
  if (!file) return false;
  unsigned char header[10];
  for (;;) {
    if (std::fread(header, 1, sizeof header, file.get()) < 4) return false;
    const long tagLength = id3v2TagLength(header);
    if (tagLength == 0) return isLayer3FrameHeader(header);
    if (std::fseek(file.get(), tagLength - static_cast<long>(sizeof header), SEEK_CUR) != 0) {
      return false;
    }
  }
}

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
}  // namespace

bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  sound = ofDecodedSound{};
  if (!startsWithMp3Frame(path) || !libraryReady()) return false;
  Handle handle = openQuietly(path);
  if (!handle) return false;

  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return false;
  // The output format is fixed from here on; a stream that changes it midway ends the decode.
  mpg123_format_none(handle.get());
  mpg123_format(handle.get(), rate, channels, encoding);

  unsigned char chunk[16384];
  for (;;) {
    size_t bytesRead = 0;
    const int status = mpg123_read(handle.get(), chunk, sizeof chunk, &bytesRead);
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk);
    sound.samples.insert(sound.samples.end(), samples, samples + bytesRead / sizeof(std::int16_t));
    if (status != MPG123_OK) break;
  }
  if (sound.samples.empty()) {
    sound = ofDecodedSound{};
    return false;
  }
  sound.channels = channels;
  sound.sampleRate = rate;
  return true;
}
