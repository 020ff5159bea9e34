/*
 * Runs a shell command through popen and collects its whole standard output and exit status, and
 * quotes text as one shell word.
 */
#include "CommandOutput.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

CommandResult runCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk{};
  std::size_t count = 0;
  while ((count = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
    result.output.append(chunk.data(), count);
  }
  const int status = pclose(pipe);
  // A command ended by a signal reports -1, the same as one that never started.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char character : text) {
    if (character == '\'') {
      // Closes the quote, adds an escaped quote, and reopens it: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += character;
    }
  }
  return quoted + "'";
}
