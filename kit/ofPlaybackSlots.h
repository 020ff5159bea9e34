#pragma once
// The sound system's playback slots, whatever plays them: a new playback takes a free slot, or the
// oldest playback's when every slot is busy, and a player's handle (ofSoundPlayback) reaches its
// slot only until the slot is handed to another playback.
#include <array>
#include <functional>

#include "ofSoundSystem.h"

class ofPlaybackSlots {
 public:
  // The slot for a new playback: the first one `isPlaying` says is free, else the one started
  // longest ago. Handles to the slot's earlier playbacks reach it no more.
  ofSoundPlayback take(const std::function<bool(int slot)>& isPlaying);
  // The slot `playback` holds, or -1 when it was handed on or never was.
  int slotOf(const ofSoundPlayback& playback) const;

 private:
  std::array<unsigned int, ofSoundPlaybackCount> generations{};
  std::array<unsigned long, ofSoundPlaybackCount> startedAt{};
  unsigned long starts = 0;
};
