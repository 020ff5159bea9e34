// MP3 on Windows: decoded by the MPEG Layer-3 codec that Windows ships for the Audio Compression
// Manager (l3codeca.acm), so the game carries no decoder of its own.
#include "ofMp3Decoder.h"

#include <windows.h>
// After windows.h, which they need.
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "ofMp3Header.h"

namespace {
struct FrameHeader {
  long sampleRate = 0;
  int channels = 0;
  int frameBytes = 0;
  int samplesPerFrame = 0;
};

constexpr std::array<int, 15> mpeg1Kilobits{0,   32,  40,  48,  56,  64,  80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> mpeg2Kilobits{0,  8,  16, 24,  32,  40,  48, 56,
                                            64, 80, 96, 112, 128, 144, 160};
constexpr std::array<long, 3> mpeg1Rates{44100, 48000, 32000};

// Where the audio begins: after any ID3v2 tags.
std::size_t audioStart(const std::vector<unsigned char>& file) {
  std::size_t at = 0;
  while (file.size() >= at + 10 && file[at] == 'I' && file[at + 1] == 'D' && file[at + 2] == '3') {
    const std::size_t size = (std::size_t{file[at + 6]} << 21) | (std::size_t{file[at + 7]} << 14) |
                             (std::size_t{file[at + 8]} << 7) | file[at + 9];
    const bool footer = (file[at + 5] & 0x10) != 0;
    at += 10 + size + (footer ? 10 : 0);
  }
  return at;
}

// The layer III frame header at `at`, as the codec needs it described.
std::optional<FrameHeader> frameHeaderAt(const std::vector<unsigned char>& file, std::size_t at) {
  if (file.size() < at + 4) return std::nullopt;
  const std::uint32_t bits = (std::uint32_t{file[at]} << 24) | (std::uint32_t{file[at + 1]} << 16) |
                             (std::uint32_t{file[at + 2]} << 8) | file[at + 3];
  const unsigned version = (bits >> 19) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
  const unsigned layer = (bits >> 17) & 3;    // 1: layer III
  const unsigned bitrateIndex = (bits >> 12) & 15;
  const unsigned rateIndex = (bits >> 10) & 3;
  if ((bits >> 21) != 0x7ff || version == 1 || layer != 1 || bitrateIndex == 0 ||
      bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  const bool mpeg1 = version == 3;
  FrameHeader header;
  header.sampleRate = mpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  header.channels = ((bits >> 6) & 3) == 3 ? 1 : 2;
  header.samplesPerFrame = mpeg1 ? 1152 : 576;
  const long kilobits = (mpeg1 ? mpeg1Kilobits : mpeg2Kilobits)[bitrateIndex];
  header.frameBytes =
      static_cast<int>((mpeg1 ? 144000 : 72000) * kilobits / header.sampleRate + ((bits >> 9) & 1));
  return header;
}

class AcmStream {
 public:
  explicit AcmStream(const FrameHeader& frame) {
    MPEGLAYER3WAVEFORMAT mp3{};
    mp3.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    mp3.wfx.nChannels = static_cast<WORD>(frame.channels);
    mp3.wfx.nSamplesPerSec = static_cast<DWORD>(frame.sampleRate);
    mp3.wfx.nAvgBytesPerSec =
        static_cast<DWORD>(frame.frameBytes * frame.sampleRate / frame.samplesPerFrame);
    mp3.wfx.nBlockAlign = 1;
    mp3.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    mp3.wID = MPEGLAYER3_ID_MPEG;
    mp3.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    mp3.nBlockSize = static_cast<WORD>(frame.frameBytes);
    mp3.nFramesPerBlock = 1;
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.nChannels = static_cast<WORD>(frame.channels);
    pcm.nSamplesPerSec = static_cast<DWORD>(frame.sampleRate);
    pcm.wBitsPerSample = 16;
    pcm.nBlockAlign = static_cast<WORD>(frame.channels * 2);
    pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;
    if (acmStreamOpen(&stream, nullptr, &mp3.wfx, &pcm, nullptr, 0, 0, 0) != 0) stream = nullptr;
  }
  ~AcmStream() {
    if (stream) acmStreamClose(stream, 0);
  }
  AcmStream(const AcmStream&) = delete;
  AcmStream& operator=(const AcmStream&) = delete;

  bool isOpen() const { return stream != nullptr; }

  // Decodes `data` in pieces the codec takes, appending the samples; false when it refuses them.
  bool convert(const unsigned char* data, std::size_t size, std::vector<std::int16_t>& samples) {
    constexpr DWORD pieceBytes = 32768;
    DWORD outputBytes = 0;
    if (acmStreamSize(stream, pieceBytes, &outputBytes, ACM_STREAMSIZEF_SOURCE) != 0) return false;
    std::vector<unsigned char> input(pieceBytes);
    std::vector<unsigned char> output(outputBytes);
    std::size_t offered = 0;
    DWORD carried = 0;  // bytes the codec left unused at the front of `input`
    DWORD flags = ACM_STREAMCONVERTF_START | ACM_STREAMCONVERTF_BLOCKALIGN;
    for (;;) {
      const DWORD fresh =
          static_cast<DWORD>(std::min<std::size_t>(pieceBytes - carried, size - offered));
      std::copy_n(data + offered, fresh, input.begin() + carried);
      offered += fresh;
      const bool last = offered == size;
      if (last) flags = (flags & ACM_STREAMCONVERTF_START) | ACM_STREAMCONVERTF_END;
      ACMSTREAMHEADER header{};
      header.cbStruct = sizeof header;
      header.pbSrc = input.data();
      header.cbSrcLength = carried + fresh;
      header.pbDst = output.data();
      header.cbDstLength = outputBytes;
      if (acmStreamPrepareHeader(stream, &header, 0) != 0) return false;
      const MMRESULT converted = acmStreamConvert(stream, &header, flags);
      acmStreamUnprepareHeader(stream, &header, 0);
      if (converted != 0) return false;
      const auto* decoded = reinterpret_cast<const std::int16_t*>(output.data());
      samples.insert(samples.end(), decoded, decoded + header.cbDstLengthUsed / 2);
      if (last) return true;
      carried = header.cbSrcLength - header.cbSrcLengthUsed;
      std::copy_n(input.begin() + header.cbSrcLengthUsed, carried, input.begin());
      // A codec that takes nothing of a full piece would never finish.
      if (carried == pieceBytes) return false;
      flags = ACM_STREAMCONVERTF_BLOCKALIGN;
    }
  }

 private:
  HACMSTREAM stream = nullptr;
};

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
}  // namespace

bool ofDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  sound = ofDecodedSound{};
  if (!ofStartsWithMp3Frame(path)) return false;
  const std::vector<unsigned char> file = readFile(path);
  const std::size_t start = audioStart(file);
  const std::optional<FrameHeader> frame = frameHeaderAt(file, start);
  if (!frame) return false;
  AcmStream stream(*frame);
  if (!stream.isOpen() ||
      !stream.convert(file.data() + start, file.size() - start, sound.samples) ||
      sound.samples.empty()) {
    sound = ofDecodedSound{};
    return false;
  }
  // Whole frames of samples only.
  sound.samples.resize(sound.samples.size() - sound.samples.size() % frame->channels);
  sound.channels = frame->channels;
  sound.sampleRate = frame->sampleRate;
  return true;
}
