#pragma once
// The real game as a child process, the one way the tests start it: $KITTYPEN_BINARY in a working
// folder of the test's choosing, in the test's environment with some changes, its standard error
// and (unless the test breaks it) its standard output kept in files; killed if a test leaves it
// running.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "TemporaryFolder.h"

enum class GameOutput {
  file,        // standard output is kept and can be read after exit
  closed,      // started with descriptor 1 closed
  readerGone,  // a pipe whose reading end is closed before the game writes
  fullDisk,    // /dev/full: every write fails for want of space
};

inline void PrintTo(GameOutput output, std::ostream* out) {
  *out << (output == GameOutput::file         ? "file"
           : output == GameOutput::closed     ? "closed"
           : output == GameOutput::readerGone ? "readerGone"
                                              : "fullDisk");
}

// A value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct GameOptions {
  std::filesystem::path workingDirectory{};
  // Added to (or, with a null value, removed from) the test's own environment.
  EnvironmentChanges environment{};
  GameOutput output = GameOutput::file;
};

class GameProcess {
 public:
  explicit GameProcess(const GameOptions& options);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t id() const { return pid; }
  bool isRunning();
  // The raw wait status once the game has ended; nullopt if it is still running at the limit.
  std::optional<int> waitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));

  // Complete only once the game has ended.
  std::string standardOutput() const;
  std::string standardError() const;
  long residentKilobytes() const;

 private:
  bool collect(int options);

  TemporaryFolder streams{"kittypen-streams"};
  pid_t pid = -1;
  std::optional<int> status;
};

// "exit N", "signal N", or "still running" for no status, for comparisons and failure messages.
std::string describeStatus(std::optional<int> waitStatus);
