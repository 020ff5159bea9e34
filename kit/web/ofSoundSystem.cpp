// The sound system on Web Audio, behaving as the desktop's OpenAL one does: a buffer per sound,
// 32 playback slots (the oldest gives way), each playback started from the beginning with its
// volume, rate and, for a mono sound, the pan of a source on the unit circle in front of the
// listener (the equal-power panner OpenAL's browser emulation used). Buffers need no audio
// context; the context is made at the first click, key or touch on the page, when the browser
// lets sound play, so a page that is never touched starts no audio at all. Until then a
// playback starts nothing.
#include "ofSoundSystem.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "ofPlaybackSlots.h"

namespace {
bool running = false;
ofPlaybackSlots playbacks;

EM_JS(bool, openContext, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return false;
  // Pointer events too: the page takes a finger's touch events on the game for itself, and a
  // browser lets sound start on a lifted finger, not on a touch's start.
  var gestures = [ 'keydown', 'mousedown', 'pointerdown', 'pointerup', 'touchend' ];
  var sound = {context : null, buffers : [null], slots : [], gestures : gestures};
  Module['sound'] = sound;
  // Made at the first gesture, not before: a browser holds a context's sound back until then
  // anyway, and making one starts the browser's audio service, which can take a quarter of a
  // second that the first frame need not wait for.
  function startOrResume() {
    if (!sound.context) sound.context = new Context();
    if (sound.context.state == 'suspended') sound.context.resume();
  }
  gestures.forEach(function(event) { document.addEventListener(event, startOrResume, true); });
  sound.startOrResume = startOrResume;
  return true;
});

EM_JS(void, closeContext, (), {
  var sound = Module['sound'];
  sound.gestures.forEach(
      function(event) { document.removeEventListener(event, sound.startOrResume, true); });
  if (sound.context) sound.context.close();
  Module['sound'] = null;
});

// A silent AudioBuffer of `frames` sample frames; 0 when the browser refuses it (a rate it cannot
// play, or no memory).
EM_JS(unsigned int, newBuffer, (int frames, int channels, int rate), {
  var sound = Module['sound'];
  try {
    var buffer = new AudioBuffer({numberOfChannels : channels, length : frames, sampleRate : rate});
  } catch (error) {
    return 0;
  }
  var id = sound.buffers.indexOf(undefined, 1);
  if (id < 0) id = sound.buffers.length;
  sound.buffers[id] = buffer;
  return id;
});

EM_JS(void, fillBuffer, (unsigned int id, int channel, int first, int count, const float* values), {
  var samples = HEAPF32.subarray(values >> 2, (values >> 2) + count);
  Module['sound'].buffers[id].copyToChannel(samples, channel, first);
});

EM_JS(void, deleteBuffer, (unsigned int id), {
  var sound = Module['sound'];
  sound.slots.forEach(function(slot, index) {
    if (slot && slot.buffer == id) {
      if (!slot.paused) slot.node.stop();
      sound.slots[index] = null;
    }
  });
  sound.buffers[id] = undefined;
});

EM_JS(void, stopSlot, (int index), {
  var slot = Module['sound'].slots[index];
  if (!slot) return;
  slot.node.onended = null;
  if (!slot.paused) slot.node.stop();
  slot.node.disconnect();
  Module['sound'].slots[index] = null;
});

EM_JS(void, startSlot,
      (int index, unsigned int id, float volume, float pan, float rate, bool loop, bool paused), {
        var sound = Module['sound'];
        var context = sound.context;
        if (!context) return;
        var buffer = sound.buffers[id];
        var node = context.createBufferSource();
        node.buffer = buffer;
        node.loop = loop;
        node.playbackRate.value = rate;
        var gain = context.createGain();
        gain.gain.value = volume;
        node.connect(gain);
        if (buffer.numberOfChannels == 1) {
          var panner = context.createPanner();
          panner.panningModel = 'equalpower';
          panner.distanceModel = 'inverse';
          panner.refDistance = 1;
          panner.rolloffFactor = 1;
          panner.positionX.value = pan;
          panner.positionY.value = 0;
          panner.positionZ.value = -Math.sqrt(1 - pan * pan);
          gain.connect(panner);
          panner.connect(context.destination);
        } else {
          gain.connect(context.destination);
        }
        var slot = {
          node : node,
          buffer : id,
          paused : paused,
          startTime : context.currentTime,
          rate : rate
        };
        node.onended = function() {
          if (sound.slots[index] == slot) sound.slots[index] = null;
        };
        sound.slots[index] = slot;
        if (!paused) node.start();
      });

EM_JS(bool, slotPlays, (int index), { return !!Module['sound'].slots[index]; });

// Sample frames played of the slot's sound, within one turn of a looping sound.
EM_JS(int, slotPosition, (int index), {
  var slot = Module['sound'].slots[index];
  if (!slot || slot.paused) return 0;
  var buffer = slot.node.buffer;
  var played = (slot.node.context.currentTime - slot.startTime) * slot.rate * buffer.sampleRate;
  return Math.floor(played) % buffer.length;
});

bool slotIsCurrent(const ofSoundPlayback& playback) {
  return running && playbacks.slotOf(playback) >= 0;
}
}  // namespace

bool ofSoundSystemStart() {
  if (!running) running = openContext();
  return running;
}

bool ofSoundSystemIsRunning() { return running; }

void ofSoundShutdown() {
  if (!running) return;
  closeContext();
  running = false;
  playbacks = ofPlaybackSlots{};
}

unsigned int ofSoundCreateBuffer(const short* samples, long frameCount, int channels,
                                 long sampleRate) {
  if (!running || frameCount <= 0 || (channels != 1 && channels != 2)) return 0;
  const int frames = static_cast<int>(frameCount);
  const unsigned int buffer = newBuffer(frames, channels, static_cast<int>(sampleRate));
  if (buffer == 0) return 0;
  // A stretch at a time through a small buffer, as a long sound's samples take much of the heap
  // already.
  constexpr int stretch = 16384;
  std::vector<float> values(stretch);
  for (int first = 0; first < frames; first += stretch) {
    const int count = std::min(stretch, frames - first);
    for (int channel = 0; channel < channels; ++channel) {
      const short* in = samples + static_cast<std::ptrdiff_t>(first) * channels + channel;
      for (int frame = 0; frame < count; ++frame, in += channels) values[frame] = *in / 32768.0f;
      fillBuffer(buffer, channel, first, count, values.data());
    }
  }
  return buffer;
}

void ofSoundDeleteBuffer(unsigned int buffer) {
  if (running && buffer != 0) deleteBuffer(buffer);
}

ofSoundPlayback ofSoundStartPlayback(unsigned int buffer, const ofPlaybackSettings& settings) {
  if (!running || buffer == 0) return {};
  const ofSoundPlayback playback = playbacks.take(slotPlays);
  stopSlot(playback.slot);
  const float pan = std::fmax(-1.0f, std::fmin(1.0f, settings.pan));
  startSlot(playback.slot, buffer, settings.volume, pan, settings.pitch, settings.loop,
            settings.paused);
  return playback;
}

void ofSoundStopPlayback(const ofSoundPlayback& playback) {
  if (slotIsCurrent(playback)) stopSlot(playback.slot);
}

bool ofSoundPlaybackIsPlaying(const ofSoundPlayback& playback) {
  return slotIsCurrent(playback) && slotPlays(playback.slot);
}

long ofSoundPlaybackPosition(const ofSoundPlayback& playback) {
  return slotIsCurrent(playback) ? slotPosition(playback.slot) : 0;
}

int ofSoundPlayingCount() {
  if (!running) return 0;
  int playing = 0;
  for (int i = 0; i < ofSoundPlaybackCount; ++i) playing += slotPlays(i) ? 1 : 0;
  return playing;
}

// The browser's audio renders only while sources play; nothing to pause.
void ofSoundPauseWhileSilent() {}
