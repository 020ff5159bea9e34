#pragma once
// Decodes an MP3 file whole into 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

struct ofDecodedSound {
  std::vector<std::int16_t> samples;  // interleaved when stereo
  int channels = 0;
  long sampleRate = 0;

  long frameCount() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};

// False, with `sound` empty, when the file is missing or holds no decodable MP3 audio. Silent.
bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound);
