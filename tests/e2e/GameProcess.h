#pragma once
// The game as a child process: started in a folder of our choosing, its standard output kept in a
// file there, its exit status collected; killed if a test leaves it running.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "GameHarness.h"

class GameProcess {
 public:
  using EnvironmentChanges = ::EnvironmentChanges;

  // Starts $KITTYPEN_BINARY with `folder` as its working directory.
  explicit GameProcess(const std::filesystem::path& folder, const EnvironmentChanges& changes = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool isRunning();
  // "exit N", "signal N", or "still running" when the game has not ended within `timeout`.
  std::string waitForExit(std::chrono::milliseconds timeout);
  // Everything the game wrote to standard output; complete only once it has ended.
  std::string output() const;

 private:
  bool collect(int options);

  pid_t pid = -1;
  std::optional<int> status;
  std::filesystem::path outputPath;
};
