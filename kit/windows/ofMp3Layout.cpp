#include "ofMp3Layout.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {
constexpr std::array<int, 15> mpeg1Kilobits{0,   32,  40,  48,  56,  64,  80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> mpeg2Kilobits{0,  8,  16, 24,  32,  40,  48, 56,
                                            64, 80, 96, 112, 128, 144, 160};
constexpr std::array<long, 3> mpeg1Rates{44100, 48000, 32000};
// What a decoder of the mpg123 and LAME lineage puts before the audio, in sample frames.
constexpr long decoderDelay = 529;

std::uint32_t bigEndian(const std::vector<unsigned char>& file, std::size_t at) {
  return (std::uint32_t{file[at]} << 24) | (std::uint32_t{file[at + 1]} << 16) |
         (std::uint32_t{file[at + 2]} << 8) | file[at + 3];
}

std::size_t pastId3Tags(const std::vector<unsigned char>& file) {
  std::size_t at = 0;
  while (file.size() >= at + 10 && std::memcmp(file.data() + at, "ID3", 3) == 0) {
    const std::size_t size = (std::size_t{file[at + 6]} << 21) | (std::size_t{file[at + 7]} << 14) |
                             (std::size_t{file[at + 8]} << 7) | file[at + 9];
    const bool footer = (file[at + 5] & 0x10) != 0;
    at += 10 + size + (footer ? 10 : 0);
  }
  return at;
}

struct Frame {
  long sampleRate = 0;
  int channels = 0;
  int bytes = 0;
  int samplesPerFrame = 0;
  std::size_t sideInfoEnd = 0;  // where a Xing/Info tag would begin, from the frame's start
};

std::optional<Frame> frameAt(const std::vector<unsigned char>& file, std::size_t at) {
  if (file.size() < at + 4) return std::nullopt;
  const std::uint32_t bits = bigEndian(file, at);
  const unsigned version = (bits >> 19) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
  const unsigned layer = (bits >> 17) & 3;    // 1: layer III
  const unsigned bitrateIndex = (bits >> 12) & 15;
  const unsigned rateIndex = (bits >> 10) & 3;
  if ((bits >> 21) != 0x7ff || version == 1 || layer != 1 || bitrateIndex == 0 ||
      bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  const bool mpeg1 = version == 3;
  Frame frame;
  frame.sampleRate = mpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  frame.channels = ((bits >> 6) & 3) == 3 ? 1 : 2;
  frame.samplesPerFrame = mpeg1 ? 1152 : 576;
  const long kilobits = (mpeg1 ? mpeg1Kilobits : mpeg2Kilobits)[bitrateIndex];
  frame.bytes =
      static_cast<int>((mpeg1 ? 144000 : 72000) * kilobits / frame.sampleRate + ((bits >> 9) & 1));
  const int sideInfo = mpeg1 ? (frame.channels == 1 ? 17 : 32) : (frame.channels == 1 ? 9 : 17);
  frame.sideInfoEnd = 4 + static_cast<std::size_t>(sideInfo);
  return frame;
}

// A Xing or Info frame holds no audio, only the stream's length and, after it, the LAME tag with
// the encoder's delay and padding.
void readXingFrame(const std::vector<unsigned char>& file, std::size_t frameStart,
                   const Frame& frame, ofMp3Layout& layout) {
  std::size_t at = frameStart + frame.sideInfoEnd;
  if (file.size() < at + 8 || (std::memcmp(file.data() + at, "Xing", 4) != 0 &&
                               std::memcmp(file.data() + at, "Info", 4) != 0)) {
    return;
  }
  layout.audioStart = frameStart + static_cast<std::size_t>(frame.bytes);
  const std::uint32_t flags = bigEndian(file, at + 4);
  at += 8;
  std::optional<long> frameCount;
  if ((flags & 1) && file.size() >= at + 4) frameCount = static_cast<long>(bigEndian(file, at));
  at += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  // The LAME tag: a 9-byte version, 12 bytes of settings, then 12 bits each of delay and padding.
  if (!frameCount || file.size() < at + 24 || std::memcmp(file.data() + at, "LAME", 4) != 0) {
    return;
  }
  const long encoderDelay = (long{file[at + 21]} << 4) | (file[at + 22] >> 4);
  const long padding = (long{file[at + 22] & 0x0f} << 8) | file[at + 23];
  const long total = *frameCount * frame.samplesPerFrame - encoderDelay - padding;
  if (total <= 0) return;
  layout.leadingFrames = encoderDelay + decoderDelay;
  layout.audioFrames = total;
}
}  // namespace

std::optional<ofMp3Layout> ofReadMp3Layout(const std::vector<unsigned char>& file) {
  const std::size_t start = pastId3Tags(file);
  const std::optional<Frame> first = frameAt(file, start);
  if (!first) return std::nullopt;
  ofMp3Layout layout;
  layout.audioStart = start;
  layout.sampleRate = first->sampleRate;
  layout.channels = first->channels;
  layout.frameBytes = first->bytes;
  layout.samplesPerFrame = first->samplesPerFrame;
  readXingFrame(file, start, *first, layout);
  if (layout.audioStart != start) {
    // The codec is told the size of a frame of audio, not of the tag's.
    const std::optional<Frame> audio = frameAt(file, layout.audioStart);
    if (!audio) return std::nullopt;
    layout.frameBytes = audio->bytes;
  }
  return layout;
}
