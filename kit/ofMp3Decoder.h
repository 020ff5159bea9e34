#pragma once
// Decodes an MP3 file into 16-bit samples, whole or up to the sound budget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ofDecodedSound {
  std::vector<std::int16_t> samples;  // interleaved when stereo
  int channels = 0;
  long sampleRate = 0;

  long frameCount() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};

// The most samples one sound may keep (all channels counted): 64 MiB of them, 6 min 20 s of
// 44.1 kHz stereo or twice that in mono. A longer sound keeps its beginning, up to the budget.
inline constexpr std::size_t ofSoundSampleBudget = std::size_t{1} << 25;

// False, with `sound` empty, when the file is missing or holds no decodable MP3 audio, or when
// memory runs out while decoding it. Silent; never throws.
bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound);

// The platform's own decode behind ofDecodeMp3, up to the budget: every platform folder that
// decodes MP3 itself (linux/: libmpg123, windows/: the ACM's codec) defines it in its
// ofMp3Decoder.cpp; a browser decodes in its sound system instead. False when the file holds no
// MP3 audio it can decode, silently; it may leave `sound` half filled, and may throw
// std::bad_alloc when memory runs out.
bool ofPlatformDecodeMp3(const std::string& path, ofDecodedSound& sound);
