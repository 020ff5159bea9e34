/*
 * Reads MP3 structure from headers alone: ID3v2 tag lengths, layer III frame headers, and an
 * Xing/Info frame with its LAME tag. ofReadMp3Layout skips the tags, reads the first frame, and
 * lets readXingFrame move audioStart past an Xing/Info frame and fill in the gapless lengths.
 * ofMp3FramesToKeep and ofMp3FramesNeeded turn that layout into the decoded range kept under the
 * budget. ofMp3BeginningNeeded turns it into how many bytes must be decoded to reach that range.
 */
#include "ofMp3Layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ofMp3Decoder.h"

namespace {
// Indexed by the header's 4-bit bitrate index; indices 0 (free format) and 15 are rejected before
// lookup, so 15 entries suffice.
constexpr std::array<int, 15> mpeg1Kilobits{0,   32,  40,  48,  56,  64,  80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> mpeg2Kilobits{0,  8,  16, 24,  32,  40,  48, 56,
                                            64, 80, 96, 112, 128, 144, 160};
constexpr std::array<long, 3> mpeg1Rates{44100, 48000, 32000};
// What a decoder of the mpg123 and LAME lineage puts before the audio, in sample frames.
constexpr long decoderDelay = 529;

std::uint32_t bigEndian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Stops at the first bytes that begin no tag; a tag whose length runs past the end leaves the
// result at or past file.size(), which the caller treats as no audio.
std::size_t pastId3Tags(const std::vector<unsigned char>& file) {
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t tag = ofId3v2TagLength(file.data() + at, file.size() - at);
    if (tag == 0) break;
    at += tag;
  }
  return at;
}

// A Xing or Info frame holds no audio, only the stream's length and, after it, the LAME tag with
// the encoder's delay and padding.
void readXingFrame(const std::vector<unsigned char>& file, std::size_t frameStart,
                   const ofMp3Frame& frame, ofMp3Layout& layout) {
  std::size_t at = frameStart + frame.sideInfoEnd;
  if (file.size() < at + 8 || (std::memcmp(file.data() + at, "Xing", 4) != 0 &&
                               std::memcmp(file.data() + at, "Info", 4) != 0)) {
    return;
  }
  // Set only when the tag is found, so the caller sees audioStart differ from start and reads the
  // next frame's size instead.
  layout.audioStart = frameStart + static_cast<std::size_t>(frame.bytes);
  const std::uint32_t flags = bigEndian(file.data() + at + 4);
  at += 8;
  std::optional<long> frameCount;
  if ((flags & 1) && file.size() >= at + 4) {
    frameCount = static_cast<long>(bigEndian(file.data() + at));
  }
  // Each flag adds its field: frame count, byte count, a 100-entry table and a quality value, of
  // which only the count is read.
  at += (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
  // The LAME tag: a 9-byte version, 12 bytes of settings, then 12 bits each of delay and padding.
  if (!frameCount || file.size() < at + 24 || std::memcmp(file.data() + at, "LAME", 4) != 0) {
    return;
  }
  // Three bytes hold two 12-bit values: 0x24 0x00 0x00 gives delay 0x240 = 576 and padding 0.
  const long encoderDelay = (long{file[at + 21]} << 4) | (file[at + 22] >> 4);
  const long padding = (long{file[at + 22] & 0x0f} << 8) | file[at + 23];
  // For example 100 frames of 1152 with delay 576 and padding 1000 leave 113624 sample frames; a
  // total of zero or less leaves the layout without gapless lengths.
  const long total = *frameCount * frame.samplesPerFrame - encoderDelay - padding;
  if (total <= 0) return;
  layout.leadingFrames = encoderDelay + decoderDelay;
  layout.audioFrames = total;
}

std::size_t budgetFrames(const ofMp3Layout& layout) {
  // Zero channels give a zero budget rather than a division by zero; stereo gets 2^25 / 2 =
  // 16777216 frames.
  return layout.channels > 0 ? ofSoundSampleBudget / static_cast<std::size_t>(layout.channels) : 0;
}
}  // namespace

// "ID3", version, revision, flags, a 28-bit size in four 7-bit bytes, and a footer of 10 more
// bytes when flag bit 4 is set.
std::size_t ofId3v2TagLength(const unsigned char* bytes, std::size_t size) {
  if (size < 10 || std::memcmp(bytes, "ID3", 3) != 0 || bytes[3] == 0xff || bytes[4] == 0xff) {
    return 0;
  }
  std::size_t length = 0;
  for (int i = 6; i < 10; ++i) {
    if (bytes[i] & 0x80) return 0;
    // Each byte adds 7 bits: 00 00 02 01 gives 2 × 128 + 1 = 257, so the tag is 267 bytes without
    // a footer.
    length = length * 128 + bytes[i];
  }
  const bool hasFooter = (bytes[5] & 0x10) != 0;
  return 10 + length + (hasFooter ? 10 : 0);
}

std::optional<ofMp3Frame> ofReadMp3Frame(const unsigned char* bytes, std::size_t size) {
  if (size < 4) return std::nullopt;
  const std::uint32_t bits = bigEndian(bytes);
  const unsigned version = (bits >> 19) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
  const unsigned layer = (bits >> 17) & 3;    // 1: layer III
  const unsigned bitrateIndex = (bits >> 12) & 15;
  const unsigned rateIndex = (bits >> 10) & 3;
  // Requires the 11-bit sync and rejects the reserved version, layers other than III, free-format
  // and invalid bit rates, and the reserved sample rate.
  if ((bits >> 21) != 0x7ff || version == 1 || layer != 1 || bitrateIndex == 0 ||
      bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  const bool mpeg1 = version == 3;
  ofMp3Frame frame;
  frame.sampleRate = mpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  frame.channels = ((bits >> 6) & 3) == 3 ? 1 : 2;
  frame.samplesPerFrame = mpeg1 ? 1152 : 576;
  const long kilobits = (mpeg1 ? mpeg1Kilobits : mpeg2Kilobits)[bitrateIndex];
  // For 128 kbit/s at 44.1 kHz, 144000 × 128 / 44100 = 417 by integer division, plus one byte when
  // the padding bit is set.
  frame.bytes =
      static_cast<int>((mpeg1 ? 144000 : 72000) * kilobits / frame.sampleRate + ((bits >> 9) & 1));
  const int sideInfo = mpeg1 ? (frame.channels == 1 ? 17 : 32) : (frame.channels == 1 ? 9 : 17);
  frame.sideInfoEnd = 4 + static_cast<std::size_t>(sideInfo);
  return frame;
}

std::optional<ofMp3Layout> ofReadMp3Layout(const std::vector<unsigned char>& file) {
  const std::size_t start = pastId3Tags(file);
  if (start >= file.size()) return std::nullopt;
  const std::optional<ofMp3Frame> first = ofReadMp3Frame(file.data() + start, file.size() - start);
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
    if (layout.audioStart >= file.size()) return std::nullopt;
    const std::optional<ofMp3Frame> audio =
        ofReadMp3Frame(file.data() + layout.audioStart, file.size() - layout.audioStart);
    if (!audio) return std::nullopt;
    layout.frameBytes = audio->bytes;
  }
  return layout;
}

ofMp3KeptFrames ofMp3FramesToKeep(const ofMp3Layout& layout, std::size_t decodedFrames) {
  ofMp3KeptFrames kept;
  // With leading frames 1105 (576 + 529), 100000 decoded and 90000 audio frames: first is 1105,
  // length is min(98895, budget, 90000) = 90000, and last is 91105.
  kept.first = std::min(decodedFrames, static_cast<std::size_t>(layout.leadingFrames.value_or(0)));
  std::size_t length = std::min(decodedFrames - kept.first, budgetFrames(layout));
  if (layout.audioFrames) length = std::min(length, static_cast<std::size_t>(*layout.audioFrames));
  kept.last = kept.first + length;
  return kept;
}

std::size_t ofMp3FramesNeeded(const ofMp3Layout& layout) {
  return static_cast<std::size_t>(layout.leadingFrames.value_or(0)) + budgetFrames(layout);
}

ofMp3Beginning ofMp3BeginningNeeded(const std::vector<unsigned char>& file,
                                    const ofMp3Layout& layout) {
  const std::size_t needed =
      ofMp3FramesNeeded(layout) + static_cast<std::size_t>(layout.samplesPerFrame);
  ofMp3Beginning beginning{layout.audioStart, 0};
  while (beginning.decodedFrames < needed) {
    if (beginning.bytes >= file.size()) return {file.size(), beginning.decodedFrames};
    const std::optional<ofMp3Frame> frame =
        ofReadMp3Frame(file.data() + beginning.bytes, file.size() - beginning.bytes);
    if (!frame) return {file.size(), beginning.decodedFrames};
    beginning.bytes += static_cast<std::size_t>(frame->bytes);
    beginning.decodedFrames += static_cast<std::size_t>(frame->samplesPerFrame);
  }
  // The last frame's stated size can reach past the file's end, so the byte count is clipped to
  // the file's size.
  beginning.bytes = std::min(beginning.bytes, file.size());
  return beginning;
}
