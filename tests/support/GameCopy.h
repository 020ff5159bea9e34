#pragma once
// A copy of the game's program alone in a folder of the test's own, as if its picture decoder had
// been lost in packaging, or with a stand-in that misbehaves in the decoder's place. The game the
// tests were given is the Linux game ($KITTYPEN_BINARY) or the Windows game that it starts under
// Wine ($KITTYPEN_WINDOWS_GAME): each has its own file names and its own stand-ins, kept here.
#include <filesystem>

#include "GameProcess.h"
#include "TemporaryFolder.h"

// Each stand-in reads the first request it is sent and notes it; then it waits for ever, or
// crashes as a codec may on a damaged file.
enum class StandInDecoder { hangs, crashes };

class GameCopy {
 public:
  GameCopy();

  void placeDecoder(StandInDecoder decoder);
  // How many requests the stand-in decoders have read.
  int decoderRequests() const;
  // The changes to the environment that make GameProcess start this copy.
  EnvironmentChanges environment() const;

 private:
  TemporaryFolder folder{"kittypen-game"};
  std::filesystem::path program;
};
