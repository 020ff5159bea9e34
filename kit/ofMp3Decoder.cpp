// The MP3 decode of the platforms that decode it themselves (the desktop's): their own decode,
// kept from ever throwing.
#include "ofMp3Decoder.h"

#include <new>

bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  sound = ofDecodedSound{};
  try {
    if (ofPlatformDecodeMp3(path, sound)) return true;
  } catch (const std::bad_alloc&) {
    // A sound within the budget can still be more than what is left: silence, as a missing one.
  }
  sound = ofDecodedSound{};
  return false;
}
