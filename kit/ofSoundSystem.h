#pragma once
// The one sound system shared by every player: an output device with a fixed number of
// playbacks. Started by the first sound load, closed at program exit.
#include <string>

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

// A sound file in the device's keeping, as a player holds it.
struct ofLoadedSound {
  unsigned int buffer = 0;  // 0 for none
  long frameCount = 0;
  long sampleRate = 0;
};

// The MP3 file at `path`, decoded within the sound budget (ofMp3Decoder.h), in a new buffer; none
// when it holds no MP3 audio or there is no room for it. The desktop decodes it before this
// returns. A browser decodes on a thread of its own, and a long sound takes it seconds: there the
// buffer comes at once, with the length its frames promise, and holds its sound once the browser
// is done. Until then a playback of it starts nothing, as one that is cut off at once; a sound the
// browser then fails to decode stays silent.
ofLoadedSound ofSoundLoadMp3(const std::string& path);

// Decoded samples handed to the device: a buffer id, 0 for none. Where the platform decodes MP3
// itself (the desktop); a browser hands its sound system the decoded sound instead.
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
