#include "GameCopy.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FileContents.h"

namespace fs = std::filesystem;

namespace {
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  // Throws instead of returning null, so a variable that is not set stops the test with its name.
  if (!value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

bool windowsGame() { return std::getenv("KITTYPEN_WINDOWS_GAME") != nullptr; }

// The variable that names the game's program to GameProcess: the Windows game is started through
// $KITTYPEN_BINARY, which runs $KITTYPEN_WINDOWS_GAME under Wine.
const char* programVariable() {
  return windowsGame() ? "KITTYPEN_WINDOWS_GAME" : "KITTYPEN_BINARY";
}
}  // namespace

GameCopy::GameCopy() {
  const fs::path original = variable(programVariable());
  program = folder.path() / original.filename();
  fs::copy_file(original, program);
}

void GameCopy::placeDecoder(StandInDecoder decoder) {
  const bool hangs = decoder == StandInDecoder::hangs;
  if (windowsGame()) {
    // Programs of the Windows build's tests (tests/windows/programs).
    fs::copy_file(
        variable(hangs ? "KITTYPEN_WINDOWS_HANGING_DECODER" : "KITTYPEN_WINDOWS_CRASHING_DECODER"),
        folder.path() / "kittypen-decoder.exe");
    return;
  }
  const fs::path script = folder.path() / "kittypen-decoder";
  // The script finds its requests file through its own folder, which is the one decoderRequests
  // reads.
  writeFile(script, std::string("#!/bin/sh\nhead -c 8 >/dev/null\n") +
                        "echo request >>\"$(dirname \"$0\")/requests\"\n" +
                        (hangs ? "exec sleep infinity\n" : "kill -SEGV $$\n"));
  chmod(script.c_str(), 0755);
}

int GameCopy::decoderRequests() const {
  std::ifstream notes(folder.path() / "requests");
  int count = 0;
  for (std::string line; std::getline(notes, line);) ++count;
  return count;
}

EnvironmentChanges GameCopy::environment() const { return {{programVariable(), program.string()}}; }
