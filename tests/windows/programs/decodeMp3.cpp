// Decodes an MP3 file the way the Windows game does and writes its samples raw (16-bit, native
// order) to a file, with "channels rate" on standard output; status 1 when it does not decode.
//   decodeMp3 IN.mp3 OUT.raw
#include <cstdio>
#include <fstream>

#include "ofMp3Decoder.h"

int main(int argumentCount, char** arguments) {
  if (argumentCount != 3) return 2;
  ofDecodedSound sound;
  if (!ofDecodeMp3(arguments[1], sound)) return 1;
  std::ofstream(arguments[2], std::ios::binary)
      .write(reinterpret_cast<const char*>(sound.samples.data()),
             static_cast<std::streamsize>(sound.samples.size() * sizeof(sound.samples[0])));
  std::printf("%d %ld\n", sound.channels, sound.sampleRate);
  return 0;
}
