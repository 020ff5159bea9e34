#pragma once
// The layout of an MP3 file, read without trusting its bytes: where its audio starts (past ID3v2
// tags and any Xing/Info frame), what its frames are, and how much of the decoded sound is the
// encoder's and the decoder's padding rather than audio (the LAME tag's gapless information).
// Every platform's MP3 decoder reads files through it, and keeps what it says within the budget.
#include <cstddef>
#include <optional>
#include <vector>

// A layer III frame, as its four header bytes describe it.
struct ofMp3Frame {
  long sampleRate = 0;
  int channels = 0;
  int bytes = 0;
  int samplesPerFrame = 0;
  std::size_t sideInfoEnd = 0;  // where a Xing/Info tag would begin, from the frame's start
};

// The length of the ID3v2 tag whose header begins `bytes` (`size` of them readable), its footer
// included; 0 when they begin no tag.
std::size_t ofId3v2TagLength(const unsigned char* bytes, std::size_t size);

// The MPEG 1, 2 or 2.5 layer III frame whose header begins `bytes`, with a listed bit rate and
// sample rate; nothing for any other bytes. Decoders are lenient and would take other layers, or
// find frames in noise.
std::optional<ofMp3Frame> ofReadMp3Frame(const unsigned char* bytes, std::size_t size);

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

// Which of `decodedFrames` sample frames, decoded from the start of the audio, are the sound: past
// the leading delay, up to the audio's end, and no more than the sound budget holds, so that a
// long sound keeps its beginning. `last` is past the end; the range is empty when nothing is left.
struct ofMp3KeptFrames {
  std::size_t first = 0;
  std::size_t last = 0;
};
ofMp3KeptFrames ofMp3FramesToKeep(const ofMp3Layout& layout, std::size_t decodedFrames);

// How many sample frames a decoder needs to decode for ofMp3FramesToKeep to keep all it can.
std::size_t ofMp3FramesNeeded(const ofMp3Layout& layout);

// The beginning of a file that holds those frames, walked frame by frame from the start of its
// audio, with one frame more for what a decoder holds back: its length in bytes, and the sample
// frames that decoding it gives. The whole file where its frames end sooner or something other
// than a frame follows them. Decoding only these bytes keeps as much as decoding the whole file,
// without the time a long file's end would take.
struct ofMp3Beginning {
  std::size_t bytes = 0;
  std::size_t decodedFrames = 0;
};
ofMp3Beginning ofMp3BeginningNeeded(const std::vector<unsigned char>& file,
                                    const ofMp3Layout& layout);
