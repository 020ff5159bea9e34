#pragma once
// The one sound system shared by every player: an output device with a fixed number of
// playbacks. Started by the first sound load, closed at program exit.

inline constexpr int ofSoundPlaybackCount = 32;

// One playback slot as a player holds it; the generation tells whether the slot has since been
// handed to another playback.
struct ofSoundPlayback {
  int slot = -1;
  unsigned int generation = 0;
};

// Opens the output device if it is not open yet; false when there is no device to open.
bool ofSoundSystemStart();
bool ofSoundSystemIsRunning();
void ofSoundShutdown();

// Sound data handed to the device: a buffer id, 0 for none.
unsigned int ofSoundCreateBuffer(const short* samples, long frameCount, int channels,
                                 long sampleRate);
void ofSoundDeleteBuffer(unsigned int buffer);

struct ofPlaybackSettings {
  float volume = 1;
  float pan = 0;    // -1 full left .. +1 full right
  float pitch = 1;  // playback rate relative to the sound's own
  bool loop = false;
  bool paused = false;
};

// Starts `buffer` from its beginning on a free slot (the oldest playback gives way when all
// are busy).
ofSoundPlayback ofSoundStartPlayback(unsigned int buffer, const ofPlaybackSettings& settings);
void ofSoundStopPlayback(const ofSoundPlayback& playback);
bool ofSoundPlaybackIsPlaying(const ofSoundPlayback& playback);
// Position of a playback in sample frames from the start of its sound; 0 when not playing.
long ofSoundPlaybackPosition(const ofSoundPlayback& playback);
// Number of slots playing any sound.
int ofSoundPlayingCount();
// Stops the device's mixing while no slot plays; the next playback starts it again first.
// Called once per update.
void ofSoundPauseWhileSilent();
