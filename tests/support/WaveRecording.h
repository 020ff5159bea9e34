#pragma once
// The sound the game played, as OpenAL Soft's wave writer (or, under Wine, ALSA's file device)
// recorded it: 16-bit stereo in real time from the moment the game opened its sound device until
// it closed it on the way out.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class WaveRecording {
 public:
  enum Channel { left = 0, right = 1 };

  // The configuration that makes OpenAL Soft record into `wavePath` instead of playing.
  static std::string configurationFor(const std::filesystem::path& wavePath);
  // The configuration that makes ALSA's default device record into `wavePath` at the rate and
  // in the format it is played, as Wine plays it.
  static std::string alsaConfigurationFor(const std::filesystem::path& wavePath);

  // Reads a finished recording; throws if it is not 16-bit stereo PCM.
  explicit WaveRecording(const std::filesystem::path& path);

  long frames() const { return static_cast<long>(samples.size() / 2); }
  long rate() const { return sampleRate; }
  // The largest magnitude on either channel over frames [first, last).
  int peak(long first, long last) const;
  // One character per block of `blockFrames`: '.' for exact silence, '#' for a block that peaks
  // above `loud`, '~' for anything in between.
  std::string shape(long blockFrames, int loud) const;
  // The summed squares of one channel over the whole recording.
  double energy(Channel channel) const;

 private:
  long sampleRate = 0;
  std::vector<std::int16_t> samples;  // left and right interleaved
};
