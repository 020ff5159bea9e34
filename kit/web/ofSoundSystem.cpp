// The sound system on Web Audio, behaving as the desktop's OpenAL one does: a buffer per sound,
// 32 playback slots (the oldest gives way), each playback started from the beginning with its
// volume, rate and, for a mono sound, the pan of a source on the unit circle in front of the
// listener (the equal-power panner OpenAL's browser emulation used). Buffers need no audio
// context; the context is made at the first click, key or touch on the page, when the browser
// lets sound play, so a page that is never touched starts no audio at all. Until then a
// playback starts nothing. MP3s are decoded by the browser, as the game loads them.
#include "ofSoundSystem.h"

#include <emscripten.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "ofHeapRoom.h"
#include "ofMp3Decoder.h"
#include "ofMp3Layout.h"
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

// The size of the data file at `path` as the page fetched it (page/ofDataFolder.js); -1 when there
// is none.
EM_JS(int, fileSize, (const char* path), {
  var bytes = Module['dataSounds'][UTF8ToString(path)];
  return bytes ? bytes.length : -1;
});

EM_JS(void, copyFile, (const char* path, unsigned char* bytes),
      { HEAPU8.set(Module['dataSounds'][UTF8ToString(path)], bytes); });

// A new buffer whose sound the browser decodes, on a thread of its own, from the first `length`
// bytes of the data file at `path`, at the file's own rate, keeping at most `frameLimit` sample
// frames. Its AudioBuffer is null until then, and stays null if the browser cannot decode them.
EM_JS(unsigned int, decodeIntoNewBuffer, (const char* path, int length, int rate, int frameLimit), {
  var sound = Module['sound'];
  var entry = {audio : null};
  var id = sound.buffers.indexOf(undefined, 1);
  if (id < 0) id = sound.buffers.length;
  sound.buffers[id] = entry;
  // A copy: the decoder takes the bytes it is handed away from the page.
  var bytes = Module['dataSounds'][UTF8ToString(path)].slice(0, length).buffer;
  function keep(audio) {
    if (audio.length > frameLimit) {
      var kept = new AudioBuffer(
          {numberOfChannels : audio.numberOfChannels, length : frameLimit, sampleRate : rate});
      for (var channel = 0; channel < audio.numberOfChannels; ++channel) {
        kept.copyToChannel(audio.getChannelData(channel).subarray(0, frameLimit), channel);
      }
      audio = kept;
    }
    entry.audio = audio;
  }
  function decode() {
    new OfflineAudioContext(1, 1, rate).decodeAudioData(bytes).then(keep, function(){});
  }
  // Once the frame being drawn has been shown: the decoder's thread would take the cores that the
  // first frame needs.
  requestAnimationFrame(function() { setTimeout(decode); });
  return id;
});

EM_JS(bool, bufferIsDecoded, (unsigned int id), { return !!Module['sound'].buffers[id].audio; });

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
        var buffer = sound.buffers[id].audio;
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

// The file is read here only to find its layout, as on the desktop: a file that does not begin as
// MP3 does is refused now, with the player's one error line, though the browser takes other audio
// too; and only the beginning that the budget keeps goes to the browser's decoder, which would
// otherwise spend seconds on the end of a long sound and then hold all of it.
ofLoadedSound ofSoundLoadMp3(const std::string& path) {
  const int size = fileSize(path.c_str());
  if (!running || size < 0 || !ofHeapHasRoomFor(static_cast<std::size_t>(size))) return {};
  std::vector<unsigned char> file(static_cast<std::size_t>(size));
  copyFile(path.c_str(), file.data());
  const std::optional<ofMp3Layout> layout = ofReadMp3Layout(file);
  if (!layout) return {};
  const ofMp3Beginning beginning = ofMp3BeginningNeeded(file, *layout);
  const ofMp3KeptFrames kept = ofMp3FramesToKeep(*layout, beginning.decodedFrames);
  if (kept.last <= kept.first) return {};
  const auto frameLimit = static_cast<int>(ofSoundSampleBudget / layout->channels);
  const unsigned int buffer = decodeIntoNewBuffer(path.c_str(), static_cast<int>(beginning.bytes),
                                                  static_cast<int>(layout->sampleRate), frameLimit);
  return {buffer, static_cast<long>(kept.last - kept.first), layout->sampleRate};
}

void ofSoundDeleteBuffer(unsigned int buffer) {
  if (running && buffer != 0) deleteBuffer(buffer);
}

ofSoundPlayback ofSoundStartPlayback(unsigned int buffer, const ofPlaybackSettings& settings) {
  if (!running || buffer == 0 || !bufferIsDecoded(buffer)) return {};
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
