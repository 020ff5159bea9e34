// The Windows zip as a player gets it: its files, its size, the DLLs its programs need, and what
// Explorer, the taskbar and Windows read from them (subsystem, icon, version, manifest).
#include <gmock/gmock.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "FileContents.h"
#include "SourceTree.h"

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::IsSubsetOf;
using ::testing::Not;

namespace {
// An unset variable throws with its name, so the test fails saying which variable it needs.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

// The unzipped folder's root, which holds the single kittypen folder.
fs::path unzipped() { return environment("KITTYPEN_WINDOWS_UNZIPPED"); }

// Every file under `folder`, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Only regular files are listed, so folders alone never appear. The set keeps the paths
    // sorted, which the ordered ElementsAre check relies on.
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
  }
  return files;
}

// What the program's import table and header say, as the linker's objdump prints them.
std::string peHeaders(const fs::path& program) {
  const CommandResult dump = runCommand(shellQuoted(environment("KITTYPEN_WINDOWS_OBJDUMP")) +
                                        " -p " + shellQuoted(program.string()));
  // A failed objdump throws instead of returning output that would parse as no imports.
  if (dump.status != 0) throw std::runtime_error("objdump failed on " + program.string());
  return dump.output;
}

// Each line holding the marker gives the rest of that line, in lower case, so "DLL Name:
// KERNEL32.dll" becomes "kernel32.dll" and matches the lower-case list. The set drops DLLs named
// more than once.
std::set<std::string> importedDlls(const std::string& headers) {
  std::set<std::string> dlls;
  std::istringstream lines(headers);
  const std::string marker = "DLL Name: ";
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    std::string name = line.substr(at + marker.size());
    for (char& character : name) character = static_cast<char>(std::tolower(character));
    dlls.insert(name);
  }
  return dlls;
}

// DLLs in every Windows 10 and 11 installation's System32; nothing else may be imported.
const std::set<std::string> windowsOwnDlls{
    "kernel32.dll", "user32.dll",   "gdi32.dll",         "opengl32.dll", "glu32.dll",
    "winmm.dll",    "msacm32.dll",  "ole32.dll",         "msvcrt.dll",   "advapi32.dll",
    "shell32.dll",  "comdlg32.dll", "windowscodecs.dll",
};
}  // namespace

// On the sorted list, ElementsAre means exactly these seven files and no others. Each data file
// must also be byte for byte the repository's copy.
TEST(WindowsZip, HoldsTheGameItsDecoderTheDataAndAReadmeInOneFolder) {
  EXPECT_THAT(filesUnder(unzipped()),
              ::testing::ElementsAre("kittypen/README.txt", "kittypen/data/kitty.png",
                                     "kittypen/data/mew.mp3", "kittypen/data/ratty.png",
                                     "kittypen/kittypen-decoder.exe", "kittypen/kittypen.com",
                                     "kittypen/kittypen.exe"));
  for (const char* name : {"kitty.png", "ratty.png", "mew.mp3"}) {
    EXPECT_EQ(readFile(unzipped() / "kittypen" / "data" / name), readFile(repositoryData(name)))
        << name;
  }
}

TEST(WindowsZip, IsUnderTwoMegabytes) {
  // The limit is 2,000,000 bytes, counted in decimal.
  EXPECT_LT(fs::file_size(environment("KITTYPEN_WINDOWS_ZIP")), 2'000'000u);
}

// Without the non-empty check, a dump that yielded no DLL names would pass IsSubsetOf for nothing.
TEST(WindowsZip, ProgramsImportOnlyDllsThatWindowsHas) {
  for (const char* program : {"kittypen.exe", "kittypen.com", "kittypen-decoder.exe"}) {
    const std::set<std::string> imports =
        importedDlls(peHeaders(unzipped() / "kittypen" / program));
    EXPECT_THAT(imports, Not(IsEmpty())) << program;
    EXPECT_THAT(imports, IsSubsetOf(windowsOwnDlls)) << program;
  }
}

// What read-resources.py says of a program: one fact a line, the manifest last.
struct Resources {
  std::string subsystem;
  // The icon sizes, in the order the script prints them.
  std::vector<int> iconSizes;
  // Keyed by version string names such as ProductName.
  std::map<std::string, std::string> strings;
  std::string manifest;
};

// The script's output is read by the first word of each line, and lines starting with any other
// word are ignored. A "manifest" line ends the parse, and everything after it becomes the
// manifest. A script failure throws.
Resources resourcesOf(const std::string& program) {
  const CommandResult read =
      runCommand(shellQuoted(sourcePath("tests/windows/read-resources.py")) + " " +
                 shellQuoted((unzipped() / "kittypen" / program).string()));
  if (read.status != 0) throw std::runtime_error("cannot read the resources of " + program);
  Resources resources;
  std::istringstream lines(read.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string fact;
    words >> fact;
    if (fact == "subsystem") words >> resources.subsystem;
    // The sub-string from index 5 skips "icon ", the four letters and their space.
    if (fact == "icon") resources.iconSizes.push_back(std::stoi(line.substr(5)));
    if (fact == "string") {
      std::string key;
      words >> key;
      // The value is everything after "string ", the key and one space, so inner spaces are kept.
      // For "string ProductName kittypen" that is 7 + 11 + 1 = 19 characters, leaving "kittypen".
      resources.strings[key] = line.substr(std::string("string ").size() + key.size() + 1);
    }
    if (fact == "manifest") {
      // This takes the rest of the stream, from the line after "manifest" onward.
      resources.manifest.assign(std::istreambuf_iterator<char>(lines), {});
      break;
    }
  }
  return resources;
}

// The version in the newest entry of debian/changelog, as "kittypen (0.1.0) unstable; ...".
std::string packageVersion() {
  // The version is the text between the first '(' and the first ')'. In "kittypen (0.1.0)
  // unstable", '(' is at index 9 and ')' at 15, so the sub-string starts at 10 and runs 15 - 9 - 1
  // = 5 characters, giving "0.1.0".
  const std::string changelog = readFile(sourceTree() / "debian" / "changelog");
  const std::size_t open = changelog.find('(');
  return changelog.substr(open + 1, changelog.find(')') - open - 1);
}

struct ProgramCase {
  const char* file;
  const char* subsystem;
  bool hasIcon;
};

TEST(WindowsZip, ProgramsCarryWhatExplorerTheTaskbarAndWindowsRead) {
  const ProgramCase programs[] = {
      // Double-clicked, no console; from a prompt, the twin (.com before .exe), which cmd waits
      // for.
      {"kittypen.exe", "windows", true},
      {"kittypen.com", "console", true},
      // Double-clicked by mistake, no console waiting for input either.
      {"kittypen-decoder.exe", "windows", false},
  };
  // A program with an icon must list exactly these sizes, in this order. A program without one
  // must list none.
  const std::vector<int> iconSizes{16, 20, 24, 32, 40, 48, 64, 128, 256};
  for (const ProgramCase& program : programs) {
    Resources resources = resourcesOf(program.file);
    EXPECT_EQ(resources.subsystem, program.subsystem) << program.file;
    EXPECT_EQ(resources.iconSizes, program.hasIcon ? iconSizes : std::vector<int>{})
        << program.file;
    // All three programs must carry the same product name and the changelog's version. Only the
    // description's text is left open, provided it is not empty.
    EXPECT_EQ(resources.strings["ProductName"], "kittypen") << program.file;
    EXPECT_EQ(resources.strings["OriginalFilename"], program.file);
    EXPECT_EQ(resources.strings["FileVersion"], packageVersion()) << program.file;
    EXPECT_EQ(resources.strings["ProductVersion"], packageVersion()) << program.file;
    EXPECT_THAT(resources.strings["FileDescription"], Not(IsEmpty())) << program.file;
    // The decoder needs these manifest settings too, not only the two game programs.
    for (const char* setting : {
             ">PerMonitorV2, PerMonitor</dpiAwareness>",
             ">UTF-8</activeCodePage>",
             // Windows 10 and 11
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
             "<requestedExecutionLevel level=\"asInvoker\"",
         }) {
      EXPECT_THAT(resources.manifest, ::testing::HasSubstr(setting)) << program.file;
    }
  }
}
