// A sound file loaded where the platform decodes MP3 itself (the desktop's): decoded whole within
// the budget, then handed to the device.
#include "ofMp3Decoder.h"
#include "ofSoundSystem.h"

ofLoadedSound ofSoundLoadMp3(const std::string& path) {
  ofDecodedSound decoded;
  if (!ofDecodeMp3(path, decoded)) return {};
  const unsigned int buffer = ofSoundCreateBuffer(decoded.samples.data(), decoded.frameCount(),
                                                  decoded.channels, decoded.sampleRate);
  return {buffer, decoded.frameCount(), decoded.sampleRate};
}
