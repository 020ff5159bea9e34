#pragma once
// Plays one sound, decoded whole into memory, on the shared sound system.
#include <string>

#include "ofSoundSystem.h"

class ofSoundPlayer {
 public:
  ofSoundPlayer() = default;
  ~ofSoundPlayer();
  ofSoundPlayer(const ofSoundPlayer&) = delete;
  ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

  // Reads a file named by the data-folder rule, starting the sound system if needed. A failure
  // leaves the player unloaded and logs one error line.
  void loadSound(const std::string& fileName, bool stream = false);
  void unloadSound();

  // Starts the sound from its beginning, stopping the current playback first. An unloaded player
  // plays nothing.
  void play();
  void stop();

  void setLoop(bool shouldLoop) { loop = shouldLoop; }
  void setPaused(bool shouldPause) { paused = shouldPause; }

  bool isLoaded() const { return loaded; }
  bool isStreaming() const { return streaming; }
  bool getIsPlaying() const;
  long getPositionSamples() const;  // of the current playback
  long getLengthSamples() const { return lengthSamples; }
  float getBaseFrequency() const { return baseFrequency; }

 private:
  float volume = 1.0f;
  // On the scale from -1 (full left) through 0 (centre) to +1 (full right), so 0.5 is right of
  // centre, not the middle of a 0..1 scale: the mew has always come from the right.
  float pan = 0.5f;
  float speed = 1.0f;
  float baseFrequency = 44100.0f;
  bool loop = false;
  bool paused = false;
  bool loaded = false;
  bool streaming = false;

  unsigned int buffer = 0;
  long lengthSamples = 0;
  long naturalFrequency = 0;
  ofSoundPlayback current;
};
