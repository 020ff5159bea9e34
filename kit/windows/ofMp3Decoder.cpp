// MP3 on Windows: decoded by the MPEG Layer-3 codec that Windows ships for the Audio Compression
// Manager (l3codeca.acm), so the game carries no decoder of its own.
#include "ofMp3Decoder.h"

#include <windows.h>
// After windows.h, which they need.
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "ofMp3Header.h"
#include "ofMp3Layout.h"

namespace {
class AcmStream {
 public:
  explicit AcmStream(const ofMp3Layout& layout) {
    MPEGLAYER3WAVEFORMAT mp3{};
    mp3.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    mp3.wfx.nChannels = static_cast<WORD>(layout.channels);
    mp3.wfx.nSamplesPerSec = static_cast<DWORD>(layout.sampleRate);
    mp3.wfx.nAvgBytesPerSec =
        static_cast<DWORD>(layout.frameBytes * layout.sampleRate / layout.samplesPerFrame);
    mp3.wfx.nBlockAlign = 1;
    mp3.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    mp3.wID = MPEGLAYER3_ID_MPEG;
    mp3.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    mp3.nBlockSize = static_cast<WORD>(layout.frameBytes);
    mp3.nFramesPerBlock = 1;
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.nChannels = static_cast<WORD>(layout.channels);
    pcm.nSamplesPerSec = static_cast<DWORD>(layout.sampleRate);
    pcm.wBitsPerSample = 16;
    pcm.nBlockAlign = static_cast<WORD>(layout.channels * 2);
    pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;
    if (acmStreamOpen(&stream, nullptr, &mp3.wfx, &pcm, nullptr, 0, 0, 0) != 0) stream = nullptr;
  }
  ~AcmStream() {
    if (stream) acmStreamClose(stream, 0);
  }
  AcmStream(const AcmStream&) = delete;
  AcmStream& operator=(const AcmStream&) = delete;

  bool isOpen() const { return stream != nullptr; }

  // Decodes `data` in pieces the codec takes, appending the samples, until it ends or `samples`
  // holds `sampleLimit` of them; false when the codec refuses them.
  bool convert(const unsigned char* data, std::size_t size, std::size_t sampleLimit,
               std::vector<std::int16_t>& samples) {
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
      if (last || samples.size() >= sampleLimit) return true;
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

bool ofPlatformDecodeMp3(const std::string& path, ofDecodedSound& sound) {
  if (!ofStartsWithMp3Frame(path)) return false;
  const std::vector<unsigned char> file = readFile(path);
  const std::optional<ofMp3Layout> layout = ofReadMp3Layout(file);
  if (!layout || layout->audioStart >= file.size()) return false;
  AcmStream stream(*layout);
  const auto channels = static_cast<std::size_t>(layout->channels);
  std::vector<std::int16_t> samples;
  if (!stream.isOpen() ||
      !stream.convert(file.data() + layout->audioStart, file.size() - layout->audioStart,
                      ofMp3FramesNeeded(*layout) * channels, samples)) {
    return false;
  }
  // The codec hands back the delays and the padding too; the LAME tag says where the audio is.
  const ofMp3KeptFrames kept = ofMp3FramesToKeep(*layout, samples.size() / channels);
  if (kept.last <= kept.first) return false;
  sound.samples.assign(samples.begin() + static_cast<long>(kept.first * channels),
                       samples.begin() + static_cast<long>(kept.last * channels));
  sound.channels = layout->channels;
  sound.sampleRate = layout->sampleRate;
  return true;
}
