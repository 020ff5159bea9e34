#pragma once
// A command run to its end through the shell, for tools whose answer is their standard output.
#include <string>

struct CommandResult {
  int status = -1;  // the shell's exit status, -1 when it could not run
  std::string output;
};

// Runs `command` with `sh -c`, its standard error discarded.
CommandResult runCommand(const std::string& command);
// `text` quoted for the shell as one word.
std::string shellQuoted(const std::string& text);
