#pragma once
// The real game as a child process, the one way the tests start it: $KITTYPEN_BINARY (as the
// changes leave it) in a working folder of the test's choosing, in the test's environment with
// some changes, its standard error and (unless the test breaks it) its standard output kept in
// files; killed if a test leaves it running.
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
  // A pipe of the smallest size (one page) that the test holds open and never reads until the
  // game has ended: it fills after some 170 frames, and the game then waits on its reader.
  stalledReader,
};

inline void PrintTo(GameOutput output, std::ostream* out) {
  *out << (output == GameOutput::file         ? "file"
           : output == GameOutput::closed     ? "closed"
           : output == GameOutput::readerGone ? "readerGone"
           : output == GameOutput::fullDisk   ? "fullDisk"
                                              : "stalledReader");
}

// A value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct GameOptions {
  std::filesystem::path workingDirectory{};
  // Added to (or, with a null value, removed from) the test's own environment.
  EnvironmentChanges environment{};
  GameOutput output = GameOutput::file;
  // Where a file output goes, when not in a folder of the test support's own.
  std::filesystem::path outputFile{};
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

  // Complete only once the game has ended (a stalled reader's pipe is read then).
  std::string standardOutput() const;
  // What waits in a stalled reader's pipe, and how much the pipe holds.
  std::size_t unreadOutputBytes() const;
  std::size_t outputPipeCapacity() const;
  std::string standardError() const;
  long residentKilobytes() const;

 private:
  bool collect(int options);

  TemporaryFolder streams{"kittypen-streams"};
  std::filesystem::path outputPath;
  int stalledOutput = -1;  // a stalled reader's end of the pipe
  pid_t pid = -1;
  std::optional<int> status;
};

// "exit N", "signal N", or "still running" for no status, for comparisons and failure messages.
std::string describeStatus(std::optional<int> waitStatus);
