/*
 * Starts the game with posix_spawn in a given working folder and environment. Its standard error
 * always goes to a file. Its standard output goes to a file, is closed, goes to a pipe with no
 * reader, goes to /dev/full, or goes to a small pipe that the test holds without reading. The wait
 * status is cached in status once it is collected. isRunning and waitForExit poll without
 * blocking, and the destructor kills and reaps a game that is still running.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "FileContents.h"
#include "ResidentMemory.h"

namespace {
// The test's own environment with `changes` applied, as NAME=value entries.
std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // A name listed in changes drops the inherited entry; the name is the text before '='.
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    // A change with no value only removes the variable.
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The program the environment names: KITTYPEN_BINARY.
std::string programIn(const std::vector<std::string>& environment) {
  // The program is taken from the environment the game will receive, so a change to
  // KITTYPEN_BINARY starts that program.
  const std::string name = "KITTYPEN_BINARY=";
  for (const std::string& entry : environment) {
    if (entry.starts_with(name)) return entry.substr(name.size());
  }
  throw std::runtime_error("KITTYPEN_BINARY is not set");
}

// posix_spawn's file actions, released however the start ends.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  posix_spawn_file_actions_t* get() { return &actions; }

 private:
  posix_spawn_file_actions_t actions{};
};
}  // namespace

GameProcess::GameProcess(const GameOptions& options) {
  std::vector<std::string> environment = environmentWith(options.environment);
  std::string program = programIn(environment);

  outputPath = options.outputFile.empty() ? streams.path() / "stdout.txt" : options.outputFile;
  const std::string errorPath = streams.path() / "stderr.txt";
  FileActions actions;
  posix_spawn_file_actions_addchdir_np(actions.get(), options.workingDirectory.c_str());
  posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errorPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int pipeEnds[2] = {-1, -1};
  switch (options.output) {
    case GameOutput::file:
      posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, outputPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
      break;
    case GameOutput::closed: posix_spawn_file_actions_addclose(actions.get(), STDOUT_FILENO); break;
    case GameOutput::readerGone:
      // Both ends close on exec; the game keeps only the writing end, as its standard output.
      if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
      posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
      break;
    case GameOutput::fullDisk:
      posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
      break;
    case GameOutput::stalledReader:
      if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
      // Linux rounds the requested size up to its smallest pipe, a page, so the pipe fills soon
      // and the game's writes would block.
      fcntl(pipeEnds[1], F_SETPIPE_SZ, 1);
      posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
      // Kept by the test: only the writing end is closed below.
      stalledOutput = std::exchange(pipeEnds[0], -1);
      // Non-blocking, so standardOutput takes only what is waiting and never waits for the game.
      fcntl(stalledOutput, F_SETFL, O_NONBLOCK);
      break;
  }

  std::vector<char*> environmentPointers;
  environmentPointers.reserve(environment.size() + 1);
  for (std::string& entry : environment) environmentPointers.push_back(entry.data());
  environmentPointers.push_back(nullptr);
  char* arguments[] = {program.data(), nullptr};

  const int error = posix_spawn(&pid, program.c_str(), actions.get(), nullptr, arguments,
                                environmentPointers.data());
  // The parent closes its copies of the pipe ends whether the spawn worked or not; stalledOutput
  // was already swapped out for -1. With readerGone this leaves no reader at all, so the game's
  // writes meet a broken pipe.
  for (const int end : pipeEnds) {
    if (end >= 0) close(end);
  }
  if (error != 0) {
    throw std::runtime_error(std::string("cannot start the game: ") + std::strerror(error));
  }
}

GameProcess::~GameProcess() {
  if (stalledOutput >= 0) close(stalledOutput);
  // An exit that has been collected needs no kill, since a pid that has already been reaped may
  // belong to another process.
  if (status) return;
  kill(pid, SIGKILL);
  // A blocking wait reaps the killed game so that it leaves no zombie.
  collect(0);
}

bool GameProcess::collect(int options) {
  int raw = 0;
  pid_t result = 0;
  do {
    result = waitpid(pid, &raw, options);
  } while (result < 0 && errno == EINTR);
  // Only a result for this pid records the status; the 0 that WNOHANG returns for a running child
  // leaves status empty.
  if (result == pid) status = raw;
  return status.has_value();
}

// Once status holds a value, waitpid is not called again.
bool GameProcess::isRunning() { return !status && !collect(WNOHANG); }

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (isRunning()) {
    // Polls every 5 ms, so a 100 ms limit allows about twenty checks before it returns nullopt.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

std::string GameProcess::standardOutput() const {
  // For the other output kinds the output file is read; a kind that never writes the file gives an
  // empty string.
  if (stalledOutput < 0) return readFile(outputPath);
  std::string output;
  char part[4096];
  // Stops when read returns 0 because the game closed its end, or -1 because the non-blocking pipe
  // is empty.
  for (ssize_t got = 0; (got = read(stalledOutput, part, sizeof part)) > 0;)
    output.append(part, got);
  return output;
}

std::size_t GameProcess::unreadOutputBytes() const {
  int waiting = 0;
  // Zero when no pipe is held or the ioctl fails.
  if (stalledOutput < 0 || ioctl(stalledOutput, FIONREAD, &waiting) != 0) return 0;
  return static_cast<std::size_t>(waiting);
}

std::size_t GameProcess::outputPipeCapacity() const {
  const int capacity = stalledOutput < 0 ? -1 : fcntl(stalledOutput, F_GETPIPE_SZ);
  return capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
}
std::string GameProcess::standardError() const { return readFile(streams.path() / "stderr.txt"); }

long GameProcess::residentKilobytes() const { return ::residentKilobytes(pid); }

std::string describeStatus(std::optional<int> waitStatus) {
  if (!waitStatus) return "still running";
  if (WIFEXITED(*waitStatus)) return "exit " + std::to_string(WEXITSTATUS(*waitStatus));
  if (WIFSIGNALED(*waitStatus)) return "signal " + std::to_string(WTERMSIG(*waitStatus));
  // The child neither exited nor was signalled, for example it is stopped, so the raw status is
  // shown.
  return "status " + std::to_string(*waitStatus);
}
