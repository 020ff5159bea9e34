/*
 * Builds a test's data folder inside its own temporary folder, either copied from the repository
 * or left empty, and damages or swaps single files in it. spoil reads the file, removes it, and
 * then puts the chosen damage under its name, so the damage can use the original's size or bytes
 * where it needs them.
 */
#include "DataFolder.h"

#include <sys/stat.h>

#include <cstddef>
#include <random>
#include <stdexcept>

#include "FileContents.h"

namespace fs = std::filesystem;

namespace {
// `size` bytes from a fixed seed: the same "random" file in every run.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}
}  // namespace

std::string nameOf(Damage damage) {
  switch (damage) {
    case Damage::missing: return "missing";
    case Damage::empty: return "empty";
    case Damage::truncated: return "truncated";
    case Damage::randomBytes: return "randomBytes";
    case Damage::otherFormat: return "otherFormat";
    case Damage::folder: return "folder";
    case Damage::namedPipe: return "namedPipe";
  }
  // Reached only for a value outside the enumerators, because the switch returns for each of them.
  return "unknown";
}

DataFolder::DataFolder(Contents contents) {
  if (contents == Contents::repositoryData) {
    fs::copy(sourceTree() / "data", root() / "data");
  } else {
    fs::create_directory(root() / "data");
  }
}

void DataFolder::copyData(const std::string& name) {
  fs::copy_file(repositoryData(name), data(name));
}

void DataFolder::writePicture(const std::string& name, int width, int height, Rgba colour) {
  writeSolidPicture(data(name), width, height, colour);
}

void DataFolder::spoil(const std::string& name, Damage damage,
                       const std::string& otherFormatFixture) {
  const fs::path target = data(name);
  // Read before the removal: truncated and randomBytes need the original's size, and folder needs
  // its bytes. A file that is absent reads as empty.
  const std::string original = readFile(target);
  fs::remove(target);
  switch (damage) {
    case Damage::missing: break;
    case Damage::empty: writeFile(target, ""); break;
    // A 1000-byte file keeps its first 500 bytes.
    case Damage::truncated: writeFile(target, original.substr(0, original.size() / 2)); break;
    case Damage::randomBytes: writeFile(target, randomBytes(original.size(), 7)); break;
    case Damage::otherFormat: fs::copy_file(robustnessFixture(otherFormatFixture), target); break;
    case Damage::folder:
      fs::create_directory(target);
      writeFile(target / name, original);  // a folder that even holds the right file
      break;
    case Damage::namedPipe:  // nobody ever writes to it: a reader would wait for ever
      // The earlier remove frees the name, because mkfifo will not replace a file that exists.
      if (mkfifo(target.c_str(), 0600) != 0) throw std::runtime_error("no named pipe");
      break;
  }
}

void DataFolder::replace(const std::string& name, const fs::path& with) {
  // overwrite_existing lets an existing file be swapped in place.
  fs::copy_file(with, data(name), fs::copy_options::overwrite_existing);
}
