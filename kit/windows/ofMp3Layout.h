#pragma once
// The layout of an MP3 file as a codec that knows only frames needs it told: where the audio
// starts, what its first frame is, and how much of the decoded sound is the encoder's and the
// decoder's padding rather than audio (the LAME tag's gapless information).
#include <cstddef>
#include <optional>
#include <vector>

struct ofMp3Layout {
  std::size_t audioStart = 0;  // the first audio frame, past ID3v2 tags and any Xing/Info frame
  long sampleRate = 0;
  int channels = 0;
  int frameBytes = 0;  // of the first audio frame
  int samplesPerFrame = 0;
  // From the LAME tag, or nullopt without one: the sample frames of decoded sound to drop at the
  // start (the encoder's and the decoder's delay), and the length of the audio that follows.
  std::optional<long> leadingFrames;
  std::optional<long> audioFrames;
};

// The layout of a file whose bytes are `file`; nullopt when no layer III frame starts its audio.
std::optional<ofMp3Layout> ofReadMp3Layout(const std::vector<unsigned char>& file);
