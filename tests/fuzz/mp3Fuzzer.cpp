// libFuzzer entry for the sound loader: any bytes under the sound's name either decode as
// consistent 16-bit audio or fail, without crashing or hanging.
#include <cstdlib>

#include "FuzzInput.h"
#include "ofMp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size);
  ofDecodedSound sound;
  if (!ofDecodeMp3(input.path(), sound)) {
    if (!sound.samples.empty() || sound.channels != 0) std::abort();
    return 0;
  }
  const bool consistent = (sound.channels == 1 || sound.channels == 2) &&
                          sound.sampleRate >= 8000 && sound.sampleRate <= 48000 &&
                          !sound.samples.empty() && sound.samples.size() % sound.channels == 0;
  if (!consistent) std::abort();
  return 0;
}
