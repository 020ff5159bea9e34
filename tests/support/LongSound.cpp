#include "LongSound.h"

#include <string>

#include "FileContents.h"
#include "SourceTree.h"

void writeLongSound(const std::filesystem::path& path, int copies) {
  // The fixture is frames alone, without tags, so copies follow one another as frames do.
  const std::string frames = readFile(robustnessFixture("sounds/four-minutes.mp3"));
  std::string bytes;
  bytes.reserve(frames.size() * static_cast<std::size_t>(copies));
  for (int copy = 0; copy < copies; ++copy) bytes += frames;
  writeFile(path, bytes);
}
