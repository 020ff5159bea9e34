#include "ofSoundPlayer.h"

#include "ofDataPath.h"
#include "ofLog.h"

ofSoundPlayer::~ofSoundPlayer() { unloadSound(); }

void ofSoundPlayer::loadSound(const std::string& fileName, bool stream) {
  const std::string path = ofToDataPath(fileName);
  unloadSound();

  // Streaming is accepted for the flag's sake; every sound here is short and decoded whole.
  const ofLoadedSound sound = ofSoundSystemStart() ? ofSoundLoadMp3(path) : ofLoadedSound{};
  if (sound.buffer == 0) {
    ofLog(OF_LOG_ERROR, "ofSoundPlayer: Could not load sound file %s", path.c_str());
    return;
  }
  buffer = sound.buffer;
  loaded = true;
  streaming = stream;
  lengthSamples = sound.frameCount;
  naturalFrequency = sound.sampleRate;
}

void ofSoundPlayer::unloadSound() {
  if (!loaded) return;
  stop();
  ofSoundDeleteBuffer(buffer);
  buffer = 0;
  loaded = false;
  lengthSamples = 0;
}

void ofSoundPlayer::play() {
  if (!loaded) return;
  stop();
  baseFrequency = static_cast<float>(naturalFrequency);
  // The buffer plays at its natural rate with pitch 1, so frequency x speed is a pitch of speed.
  current = ofSoundStartPlayback(buffer, {volume, pan, speed, loop, paused});
}

void ofSoundPlayer::stop() { ofSoundStopPlayback(current); }

bool ofSoundPlayer::getIsPlaying() const { return ofSoundPlaybackIsPlaying(current); }

long ofSoundPlayer::getPositionSamples() const { return ofSoundPlaybackPosition(current); }
