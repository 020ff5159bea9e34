/*
 * Parses a RIFF WAVE file chunk by chunk into interleaved 16-bit samples and a rate, then measures
 * them by frames of two samples each. The constructor keeps the last fmt and data chunks it meets
 * and checks the format only after the walk, so the chunks may come in either order. shape is
 * built on peak. The two static functions only build configuration text and touch no file.
 */
#include "WaveRecording.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
std::uint32_t littleEndian(const char* bytes, int size) {
  std::uint32_t value = 0;
  // Reads from the last byte back to the first: bytes 44 AC 00 00 give 0xAC44, which is 44100.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}
}  // namespace

std::string WaveRecording::configurationFor(const std::filesystem::path& wavePath) {
  // Without dither, silence is recorded as exact zeros.
  return "[general]\n"
         "drivers = wave\n"
         "sample-type = int16\n"
         "channels = stereo\n"
         "frequency = 44100\n"
         "dither = false\n"
         "[wave]\n"
         "file = " +
         wavePath.string() + "\n";
}

std::string WaveRecording::alsaConfigurationFor(const std::filesystem::path& wavePath) {
  return "pcm.!default {\n"
         "  type file\n"
         "  slave.pcm { type null }\n"
         "  file \"" +
         wavePath.string() +
         "\"\n"
         "  format \"wav\"\n"
         "}\n";
}

WaveRecording::WaveRecording(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw std::runtime_error("not a WAVE file: " + path.string());
  }
  int channels = 0, bitsPerSample = 0;
  for (std::size_t chunk = 12; chunk + 8 <= bytes.size();) {
    const char* header = bytes.data() + chunk;
    const std::size_t size = littleEndian(header + 4, 4);
    const char* body = header + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      channels = static_cast<int>(littleEndian(body + 2, 2));
      sampleRate = static_cast<long>(littleEndian(body + 4, 4));
      bitsPerSample = static_cast<int>(littleEndian(body + 14, 2));
    } else if (std::memcmp(header, "data", 4) == 0) {
      // A data chunk whose stated size runs past the end of the file is cut to the bytes there; an
      // odd byte count drops the last byte.
      const std::size_t available = std::min(size, bytes.size() - chunk - 8);
      samples.resize(available / 2);
      std::memcpy(samples.data(), body, samples.size() * 2);
    }
    // RIFF pads odd-sized chunks to even length, so after a 7-byte chunk the next header starts 8
    // + 7 + 1 = 16 bytes on.
    chunk += 8 + size + size % 2;
  }
  // A file with no fmt chunk keeps channels at 0 and is refused here.
  if (channels != 2 || bitsPerSample != 16) {
    throw std::runtime_error("not a 16-bit stereo recording: " + path.string());
  }
}

int WaveRecording::peak(long first, long last) const {
  int loudest = 0;
  // Frames become sample indices times two, clamped to frames [0, frames()): peak(-10, 3) reads
  // samples 0 to 5.
  for (long i = std::max(first, 0L) * 2; i < std::min(last, frames()) * 2; ++i) {
    loudest = std::max(loudest, std::abs(int{samples[static_cast<std::size_t>(i)]}));
  }
  return loudest;
}

std::string WaveRecording::shape(long blockFrames, int loud) const {
  std::string blocks;
  for (long first = 0; first < frames(); first += blockFrames) {
    const int blockPeak = peak(first, first + blockFrames);
    // A block whose peak equals `loud` counts as '~'; the last block may be shorter than
    // blockFrames.
    blocks += blockPeak == 0 ? '.' : blockPeak > loud ? '#' : '~';
  }
  return blocks;
}

double WaveRecording::energy(Channel channel) const {
  double sum = 0;
  // Starting at the channel's index and stepping by two takes one channel from the interleaved
  // samples.
  for (std::size_t i = channel; i < samples.size(); i += 2) {
    const double sample = samples[i];
    sum += sample * sample;
  }
  return sum;
}
