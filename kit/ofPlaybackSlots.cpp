/*
 * Hands out slots by start order and generation: take bumps the chosen slot's generation, so
 * slotOf rejects every older handle to it.
 */
#include "ofPlaybackSlots.h"

ofSoundPlayback ofPlaybackSlots::take(const std::function<bool(int slot)>& isPlaying) {
  int chosen = 0;
  for (int slot = 0; slot < ofSoundPlaybackCount; ++slot) {
    if (!isPlaying(slot)) {
      chosen = slot;
      break;
    }
    // Reached only while every slot so far plays.
    if (startedAt[slot] < startedAt[chosen]) chosen = slot;
  }
  startedAt[chosen] = ++starts;
  return {chosen, ++generations[chosen]};
}

int ofPlaybackSlots::slotOf(const ofSoundPlayback& playback) const {
  if (playback.slot < 0 || playback.slot >= ofSoundPlaybackCount) return -1;
  return generations[playback.slot] == playback.generation ? playback.slot : -1;
}
