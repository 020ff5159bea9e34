// The playback slots every sound system hands out: free ones first, then the oldest playback's,
// and a handle that outlived its slot reaches nothing.
#include "ofPlaybackSlots.h"

#include <gtest/gtest.h>

#include <array>

namespace {
struct Slots {
  ofPlaybackSlots slots;
  std::array<bool, ofSoundPlaybackCount> playing{};

  ofSoundPlayback start() {
    const ofSoundPlayback playback = slots.take([this](int slot) { return playing[slot]; });
    playing[playback.slot] = true;
    return playback;
  }
};

TEST(ofPlaybackSlots, FreeSlotsFirstInOrderThenTheOldestPlaybackGivesWay) {
  Slots sound;
  for (int slot = 0; slot < ofSoundPlaybackCount; ++slot) EXPECT_EQ(sound.start().slot, slot);
  // All busy: the playback started first gives way, then the next oldest.
  EXPECT_EQ(sound.start().slot, 0);
  EXPECT_EQ(sound.start().slot, 1);
  // A slot whose playback ended is free again, before any busy one.
  sound.playing[20] = false;
  EXPECT_EQ(sound.start().slot, 20);
  EXPECT_EQ(sound.start().slot, 2);
}

TEST(ofPlaybackSlots, AHandleReachesItsSlotUntilTheSlotIsHandedOn) {
  Slots sound;
  const ofSoundPlayback first = sound.start();
  EXPECT_EQ(sound.slots.slotOf(first), first.slot);
  sound.playing[first.slot] = false;
  const ofSoundPlayback second = sound.start();
  ASSERT_EQ(second.slot, first.slot);
  EXPECT_EQ(sound.slots.slotOf(first), -1);
  EXPECT_EQ(sound.slots.slotOf(second), second.slot);
  EXPECT_EQ(sound.slots.slotOf(ofSoundPlayback{}), -1);
  EXPECT_EQ(sound.slots.slotOf({ofSoundPlaybackCount, second.generation}), -1);
}
}  // namespace
