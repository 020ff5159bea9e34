// The sound system on Windows: the kit mixes its playbacks itself into 16-bit stereo at 44.1 kHz
// and hands the mix to waveOut, a few short blocks ahead, from a thread of its own. Each playback
// has its volume, pan (constant power), rate (linear interpolation) and loop.
#include "ofSoundSystem.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "ofPlatform.h"
#include "ofPlaybackSlots.h"

namespace {
// Also turns a sound's rate into a step: a 22050 Hz sound at pitch 1 advances 0.5 of its frames
// per output frame.
constexpr int outputRate = 44100;
// Four blocks of 1024 frames: about 93 ms queued, well past a frame's 16 ms.
constexpr int blockFrames = 1024;
constexpr int blockCount = 4;

// Holds interleaved 16-bit samples at the sound's own rate, so 2000 stereo samples make 1000
// frames. The buffer table and each slot playing the sound share it.
struct Sound {
  std::vector<short> samples;
  int channels = 1;
  long sampleRate = outputRate;
  long frames() const { return static_cast<long>(samples.size()) / channels; }
};

// A non-null sound means the slot is playing; the mixer clears it when a one-shot sound ends.
struct Slot {
  std::shared_ptr<const Sound> sound;
  double position = 0;  // in frames of the sound
  double step = 1;      // frames of the sound per output frame
  float leftGain = 0;
  float rightGain = 0;
  bool loop = false;
  bool paused = false;

  bool isPlaying() const { return sound != nullptr; }
};

// The header points at these 1024 stereo frames. While WHDR_DONE is set, the device is done with
// the block and the mixer may refill it.
struct Block {
  WAVEHDR header{};
  std::array<short, std::size_t{blockFrames} * 2> samples{};
};

struct System {
  HWAVEOUT device = nullptr;
  // Auto-reset; the device sets it for each finished block, and shutdown sets it to wake the
  // mixer.
  HANDLE blockDone = nullptr;
  std::array<Block, blockCount> blocks{};
  std::thread mixer;
  // Set by the game's thread, read by the mixer's.
  std::atomic<bool> stopping = false;
  std::mutex lock;  // guards everything below, which both threads use
  std::array<Slot, ofSoundPlaybackCount> slots{};
  // Ids count up from 1 and are not reused, so 0 is free to mean failure.
  std::map<unsigned int, std::shared_ptr<const Sound>> buffers;
  unsigned int lastBuffer = 0;
  ofPlaybackSlots playbacks;
};

std::unique_ptr<System> sound;

// The channel is capped at the sound's last one, so a mono sound feeds both outputs.
float sampleAt(const Sound& from, long frame, int channel) {
  return from.samples[static_cast<std::size_t>(frame) * from.channels +
                      std::min(channel, from.channels - 1)];
}

// Adds one slot's next `frames` output frames into the mix, and moves it on.
void mixSlot(Slot& slot, std::array<float, std::size_t{blockFrames} * 2>& mix) {
  const Sound& from = *slot.sound;
  const long length = from.frames();
  for (int frame = 0; frame < blockFrames; ++frame) {
    // A one-shot playback ends here and adds nothing to the rest of the block. A loop wraps
    // instead: with length 1000, position 1000.5 becomes 0.5.
    if (slot.position >= length) {
      if (!slot.loop) {
        slot.sound = nullptr;
        return;
      }
      slot.position = std::fmod(slot.position, static_cast<double>(length));
    }
    const long at = static_cast<long>(slot.position);
    // Past the last frame, this is the first frame when looping and the last frame again
    // otherwise.
    const long next = at + 1 < length ? at + 1 : (slot.loop ? 0 : at);
    // Position 10.25 gives at 10 and fraction 0.25, so the value is s10 + (s11 - s10) * 0.25.
    const auto fraction = static_cast<float>(slot.position - at);
    for (int channel = 0; channel < 2; ++channel) {
      const float value = sampleAt(from, at, channel) +
                          (sampleAt(from, next, channel) - sampleAt(from, at, channel)) * fraction;
      mix[frame * 2 + channel] += value * (channel == 0 ? slot.leftGain : slot.rightGain);
    }
    slot.position += slot.step;
  }
}

// The lock covers only reading and advancing the slots, not the conversion.
void mixBlock(Block& block) {
  std::array<float, std::size_t{blockFrames} * 2> mix{};
  {
    const std::lock_guard<std::mutex> guard(sound->lock);
    for (Slot& slot : sound->slots) {
      if (slot.isPlaying() && !slot.paused) mixSlot(slot, mix);
    }
  }
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Saturates so that loud sums clip rather than wrap: 40000 becomes 32767.
    block.samples[i] = static_cast<short>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
  }
}

// Runs on the mixer thread: it refills and queues every block marked done, then sleeps until a
// block finishes or shutdown wakes it. One auto-reset signal can stand for several finished
// blocks, so each pass scans all of them.
void mixUntilStopped() {
  while (!sound->stopping) {
    for (Block& block : sound->blocks) {
      if (!(block.header.dwFlags & WHDR_DONE) || sound->stopping) continue;
      mixBlock(block);
      // Cleared so the block is not taken again until the device marks it done.
      block.header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
      waveOutWrite(sound->device, &block.header, sizeof block.header);
    }
    WaitForSingleObject(sound->blockDone, INFINITE);
  }
}

Slot* slotOf(const ofSoundPlayback& playback) {
  const int index = sound ? sound->playbacks.slotOf(playback) : -1;
  return index >= 0 ? &sound->slots[index] : nullptr;
}

// Paused slots count too.
int playingCount() {
  return static_cast<int>(std::count_if(sound->slots.begin(), sound->slots.end(),
                                        [](const Slot& slot) { return slot.isPlaying(); }));
}

// Asks for 16-bit stereo PCM: 4 bytes per frame, 176400 bytes per second. On failure the event is
// closed and the device left null.
bool openDevice(System& system) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = outputRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = outputRate * 4;
  system.blockDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!system.blockDone) return false;
  if (waveOutOpen(&system.device, WAVE_MAPPER, &format,
                  reinterpret_cast<DWORD_PTR>(system.blockDone), 0, CALLBACK_EVENT) != 0) {
    system.device = nullptr;
    CloseHandle(system.blockDone);
    return false;
  }
  // Marking every block done makes the mixer fill and queue all four on its first pass.
  for (Block& block : system.blocks) {
    block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
    block.header.dwBufferLength = sizeof block.samples;
    waveOutPrepareHeader(system.device, &block.header, sizeof block.header);
    // Ready to be filled by the mixer.
    block.header.dwFlags |= WHDR_DONE;
  }
  return true;
}
}  // namespace

// A second call does nothing. sound is set only once the device has opened, and the mixer starts
// after that because it reads sound.
bool ofSoundSystemStart() {
  if (sound) return true;
  auto system = std::make_unique<System>();
  bool opened = false;
  ofPlatformOpenSoundDeviceQuietly([&] { opened = openDevice(*system); });
  if (!opened) return false;
  sound = std::move(system);
  sound->mixer = std::thread(mixUntilStopped);
  return true;
}

bool ofSoundSystemIsRunning() { return sound != nullptr; }

// The mixer is joined before waveOutReset, so nothing is queued on a device that is being closed.
void ofSoundShutdown() {
  if (!sound) return;
  sound->stopping = true;
  SetEvent(sound->blockDone);
  sound->mixer.join();
  waveOutReset(sound->device);
  for (Block& block : sound->blocks) {
    waveOutUnprepareHeader(sound->device, &block.header, sizeof block.header);
  }
  waveOutClose(sound->device);
  CloseHandle(sound->blockDone);
  sound.reset();
}

unsigned int ofSoundCreateBuffer(const short* samples, long frameCount, int channels,
                                 long sampleRate) {
  // Fails with 0, an id that no buffer gets.
  if (!sound || frameCount <= 0 || (channels != 1 && channels != 2) || sampleRate <= 0) return 0;
  auto made = std::make_shared<Sound>();
  made->samples.assign(samples, samples + static_cast<std::ptrdiff_t>(frameCount) * channels);
  made->channels = channels;
  made->sampleRate = sampleRate;
  const std::lock_guard<std::mutex> guard(sound->lock);
  sound->buffers[++sound->lastBuffer] = std::move(made);
  return sound->lastBuffer;
}

// Slots playing the sound are stopped under the lock before the sound goes, so the mixer never
// reads it afterward.
void ofSoundDeleteBuffer(unsigned int buffer) {
  if (!sound || buffer == 0) return;
  const std::lock_guard<std::mutex> guard(sound->lock);
  const auto found = sound->buffers.find(buffer);
  if (found == sound->buffers.end()) return;
  for (Slot& slot : sound->slots) {
    if (slot.sound == found->second) slot.sound = nullptr;
  }
  sound->buffers.erase(found);
}

// The lambda tells playbacks.take which slots are still playing.
ofSoundPlayback ofSoundStartPlayback(unsigned int buffer, const ofPlaybackSettings& settings) {
  if (!sound || buffer == 0) return {};
  const std::lock_guard<std::mutex> guard(sound->lock);
  const auto found = sound->buffers.find(buffer);
  if (found == sound->buffers.end()) return {};
  const ofSoundPlayback playback =
      sound->playbacks.take([](int index) { return sound->slots[index].isPlaying(); });
  Slot& slot = sound->slots[playback.slot];
  slot.sound = found->second;
  slot.position = 0;
  // Pitch 2 on a 22050 Hz sound gives 2 * 22050 / 44100 = 1. A negative pitch becomes 0, which
  // holds the playback still.
  slot.step =
      std::max(0.0f, settings.pitch) * static_cast<double>(found->second->sampleRate) / outputRate;
  // A mono sound's pan spreads it with constant power; a stereo sound's only turns each side down.
  const float pan = std::clamp(settings.pan, -1.0f, 1.0f);
  if (found->second->channels == 1) {
    // The angle runs from 0 to pi/2. Pan 0 gives both gains 0.707 * volume, and pan -1 gives the
    // left side only. The squares of the two gains sum to volume squared.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    slot.leftGain = settings.volume * std::cos(angle);
    slot.rightGain = settings.volume * std::sin(angle);
  } else {
    // Pan 0.5 gives the left side half the volume and the right side the full volume.
    slot.leftGain = settings.volume * std::min(1.0f, 1 - pan);
    slot.rightGain = settings.volume * std::min(1.0f, 1 + pan);
  }
  slot.loop = settings.loop;
  // A paused slot still counts as playing, but the mixer skips it.
  slot.paused = settings.paused;
  return playback;
}

void ofSoundStopPlayback(const ofSoundPlayback& playback) {
  if (!sound) return;
  const std::lock_guard<std::mutex> guard(sound->lock);
  if (Slot* slot = slotOf(playback)) slot->sound = nullptr;
}

bool ofSoundPlaybackIsPlaying(const ofSoundPlayback& playback) {
  if (!sound) return false;
  const std::lock_guard<std::mutex> guard(sound->lock);
  const Slot* slot = slotOf(playback);
  return slot && slot->isPlaying();
}

// Counted in the sound's frames, truncated.
long ofSoundPlaybackPosition(const ofSoundPlayback& playback) {
  if (!sound) return 0;
  const std::lock_guard<std::mutex> guard(sound->lock);
  const Slot* slot = slotOf(playback);
  return slot && slot->isPlaying() ? static_cast<long>(slot->position) : 0;
}

int ofSoundPlayingCount() {
  if (!sound) return 0;
  const std::lock_guard<std::mutex> guard(sound->lock);
  return playingCount();
}

// Silent slots cost the mixer nothing, and the stream keeps running, as a file recording of it
// should: a paused waveOut stream would first play out the blocks queued before the pause.
void ofSoundPauseWhileSilent() {}
