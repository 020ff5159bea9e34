#pragma once
// A private working folder for the game or the kit's loaders, with a `data` folder in it: a copy
// of the repository's data/, or an empty one the test fills. A test may spoil or swap a file the
// way a user might. Removed with everything in it at the end of the test.
#include <filesystem>
#include <string>

#include "FileContents.h"
#include "SolidPicture.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "WorkingDirectory.h"

// What a user may have left under a data file's name.
enum class Damage { missing, empty, truncated, randomBytes, otherFormat, folder, namedPipe };

std::string nameOf(Damage damage);

class DataFolder {
 public:
  enum class Contents { repositoryData, nothing };
  explicit DataFolder(Contents contents = Contents::repositoryData);

  const std::filesystem::path& root() const { return directory.path(); }
  std::filesystem::path data(const std::string& name) const { return root() / "data" / name; }

  // Copies the repository's data/<name>.
  void copyData(const std::string& name);
  // Writes data/<name> as a PNG picture of one colour.
  void writePicture(const std::string& name, int width, int height, Rgba colour);
  // otherFormat puts `otherFormatFixture` (a path under tests/fixtures/robustness) in its place.
  void spoil(const std::string& name, Damage damage, const std::string& otherFormatFixture = "");
  void replace(const std::string& name, const std::filesystem::path& with);

 private:
  TemporaryFolder directory{"kittypen-data"};
};
