// The Windows zip as a player gets it: its files, its size and the DLLs its programs need.
#include <gmock/gmock.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "CommandOutput.h"
#include "FileContents.h"
#include "SourceTree.h"

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::IsSubsetOf;
using ::testing::Not;

namespace {
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

fs::path unzipped() { return environment("KITTYPEN_WINDOWS_UNZIPPED"); }

// Every file under `folder`, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
  }
  return files;
}

// What the program's import table and header say, as the linker's objdump prints them.
std::string peHeaders(const fs::path& program) {
  const CommandResult dump = runCommand(shellQuoted(environment("KITTYPEN_WINDOWS_OBJDUMP")) +
                                        " -p " + shellQuoted(program.string()));
  if (dump.status != 0) throw std::runtime_error("objdump failed on " + program.string());
  return dump.output;
}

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

TEST(WindowsZip, HoldsTheGameItsDecoderTheDataAndAReadmeInOneFolder) {
  EXPECT_THAT(filesUnder(unzipped()),
              ::testing::ElementsAre("kittypen/README.txt", "kittypen/data/kitty.png",
                                     "kittypen/data/mew.mp3", "kittypen/data/ratty.png",
                                     "kittypen/kittypen-decoder.exe", "kittypen/kittypen.exe"));
  for (const char* name : {"kitty.png", "ratty.png", "mew.mp3"}) {
    EXPECT_EQ(readFile(unzipped() / "kittypen" / "data" / name), readFile(repositoryData(name)))
        << name;
  }
}

TEST(WindowsZip, IsUnderTwoMegabytes) {
  EXPECT_LT(fs::file_size(environment("KITTYPEN_WINDOWS_ZIP")), 2'000'000u);
}

TEST(WindowsZip, ProgramsImportOnlyDllsThatWindowsHas) {
  for (const char* program : {"kittypen.exe", "kittypen-decoder.exe"}) {
    const std::set<std::string> imports =
        importedDlls(peHeaders(unzipped() / "kittypen" / program));
    EXPECT_THAT(imports, Not(IsEmpty())) << program;
    EXPECT_THAT(imports, IsSubsetOf(windowsOwnDlls)) << program;
  }
}

TEST(WindowsZip, TheGameIsAWindowedProgramThatOpensNoConsole) {
  EXPECT_THAT(peHeaders(unzipped() / "kittypen" / "kittypen.exe"),
              ::testing::HasSubstr("(Windows GUI)"));
}
