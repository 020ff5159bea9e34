#include "ofSoundSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions; the web's OpenAL (over the browser's audio) has neither this header
// nor alcGetProcAddress, and its device is never paused.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <array>
#include <cmath>
#include <string_view>

#include "ofPlatform.h"
#include "ofPlaybackSlots.h"

namespace {
struct Slot {
  ALuint source = 0;
};

struct System {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::array<Slot, ofSoundPlaybackCount> slots{};
  ofPlaybackSlots playbacks;
  void (*pauseDevice)(ALCdevice*) = nullptr;  // null where the device cannot pause
  void (*resumeDevice)(ALCdevice*) = nullptr;
  bool paused = false;
};

System sound;

bool isPlaying(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

Slot* slotOf(const ofSoundPlayback& playback) {
  const int index = sound.playbacks.slotOf(playback);
  return sound.context && index >= 0 ? &sound.slots[index] : nullptr;
}

// A paused device mixes nothing. OpenAL Soft's file writer is left running: it records the
// silences too, and pausing it rewrites the file's header midway.
void findPauseFunctions([[maybe_unused]] ALCdevice* device) {
#ifdef ALC_SOFT_pause_device
  if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
  const char* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  if (name && std::string_view(name) == "Wave File Writer") return;
  sound.pauseDevice =
      reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
  sound.resumeDevice =
      reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
#endif
}

void setPaused(bool paused) {
  if (!sound.pauseDevice || !sound.resumeDevice || sound.paused == paused) return;
  if (paused) {
    sound.pauseDevice(sound.device);
  } else {
    sound.resumeDevice(sound.device);
  }
  sound.paused = paused;
}

void closeDevice() {
  alcMakeContextCurrent(nullptr);
  if (sound.context) alcDestroyContext(sound.context);
  if (sound.device) alcCloseDevice(sound.device);
  sound = System{};
}
}  // namespace

bool ofSoundSystemStart() {
  if (sound.context) return true;
  ofPlatformOpenSoundDeviceQuietly([] { sound.device = alcOpenDevice(nullptr); });
  if (!sound.device) return false;
  // OpenAL Soft's output limiter stays on: without it the sound would come out 1 ms sooner
  // (its look-ahead) and a few samples 1 step apart.
  const ALCint attributes[] = {ALC_MONO_SOURCES, ofSoundPlaybackCount, 0};
  sound.context = alcCreateContext(sound.device, attributes);
  if (!sound.context || !alcMakeContextCurrent(sound.context)) {
    closeDevice();
    return false;
  }
  for (Slot& slot : sound.slots) alGenSources(1, &slot.source);
  if (alGetError() != AL_NO_ERROR) {
    closeDevice();
    return false;
  }
  findPauseFunctions(sound.device);
  setPaused(true);
  return true;
}

bool ofSoundSystemIsRunning() { return sound.context != nullptr; }

void ofSoundShutdown() {
  if (!sound.context) return;
  for (Slot& slot : sound.slots) {
    alSourceStop(slot.source);
    alDeleteSources(1, &slot.source);
  }
  closeDevice();
}

unsigned int ofSoundCreateBuffer(const short* samples, long frameCount, int channels,
                                 long sampleRate) {
  if (!sound.context || frameCount <= 0 || (channels != 1 && channels != 2)) return 0;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  const auto bytes = static_cast<ALsizei>(frameCount * channels * sizeof(short));
  alBufferData(buffer, format, samples, bytes, static_cast<ALsizei>(sampleRate));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void ofSoundDeleteBuffer(unsigned int buffer) {
  if (!sound.context || buffer == 0) return;
  // A buffer still queued on a source cannot be deleted; detach it from every slot first.
  for (Slot& slot : sound.slots) {
    ALint attached = 0;
    alGetSourcei(slot.source, AL_BUFFER, &attached);
    if (static_cast<ALuint>(attached) == buffer) {
      alSourceStop(slot.source);
      alSourcei(slot.source, AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &buffer);
}

ofSoundPlayback ofSoundStartPlayback(unsigned int buffer, const ofPlaybackSettings& settings) {
  if (!sound.context || buffer == 0) return {};
  const ofSoundPlayback playback =
      sound.playbacks.take([](int index) { return isPlaying(sound.slots[index].source); });
  const ALuint source = sound.slots[playback.slot].source;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, settings.volume);
  alSourcef(source, AL_PITCH, settings.pitch);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  // Panning a mono sound: a source beside the listener on a unit circle in front of it.
  const float pan = std::fmax(-1.0f, std::fmin(1.0f, settings.pan));
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
  setPaused(false);
  alSourcePlay(source);
  if (settings.paused) alSourcePause(source);  // pausing a source that never played does nothing
  return playback;
}

void ofSoundStopPlayback(const ofSoundPlayback& playback) {
  if (Slot* slot = slotOf(playback)) alSourceStop(slot->source);
}

bool ofSoundPlaybackIsPlaying(const ofSoundPlayback& playback) {
  const Slot* slot = slotOf(playback);
  return slot && isPlaying(slot->source);
}

long ofSoundPlaybackPosition(const ofSoundPlayback& playback) {
  const Slot* slot = slotOf(playback);
  if (!slot || !isPlaying(slot->source)) return 0;
  ALint offset = 0;
  alGetSourcei(slot->source, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

int ofSoundPlayingCount() {
  if (!sound.context) return 0;
  int playing = 0;
  for (const Slot& slot : sound.slots) playing += isPlaying(slot.source) ? 1 : 0;
  return playing;
}

void ofSoundPauseWhileSilent() {
  // Where the device cannot pause, nothing to count.
  if (sound.pauseDevice && !sound.paused && ofSoundPlayingCount() == 0) setPaused(true);
}
