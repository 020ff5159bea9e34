/*
 * Writes decoder scripts into a temporary folder. Each script appends one line to a shared
 * requests file for every request it reads, so requests() counts those lines. Gated scripts poll
 * until the gate file that openGate creates exists.
 */
#include "FakeDecoders.h"

#include <sys/stat.h>

#include <fstream>

#include "FileContents.h"

namespace fs = std::filesystem;

std::string FakeDecoders::script(const std::string& name, const std::string& body) {
  const fs::path program = folder.path() / name;
  std::ofstream(program) << "#!/bin/sh\nhead -c 8 >/dev/null\necho request >>'"
                         << (folder.path() / "requests").string() << "'\n"
                         << body << "\n";
  chmod(program.c_str(), 0755);
  return program.string();
}

std::string FakeDecoders::gated(const std::string& name, int grey) {
  // The grey byte is written as a three-digit octal escape for printf: 200 gives 3, 1, 0, so \310.
  return script(name, "while [ ! -e '" + (folder.path() / "gate").string() +
                          "' ]; do sleep 0.02; done\n"
                          "printf '\\1\\0\\0\\0\\1\\0\\0\\0\\1\\0\\0\\0\\" +
                          std::to_string(grey / 64) + std::to_string(grey / 8 % 8) +
                          std::to_string(grey % 8) + "'\nexec sleep 60");
}

void FakeDecoders::openGate() { writeFile(folder.path() / "gate", ""); }

int FakeDecoders::requests() const {
  std::ifstream notes(folder.path() / "requests");
  int count = 0;
  for (std::string line; std::getline(notes, line);) ++count;
  return count;
}
