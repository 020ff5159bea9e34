/*
 * Runs the binary named by KITTYPEN_BINARY as a child process and follows it until it ends. The
 * constructor spawns it in the given folder, with stdout and stderr redirected to files there and
 * the environment changed. isRunning and waitForExit poll through collect, which caches the status
 * once the child is reaped. The destructor kills and reaps a child that was never reaped.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// Formats a waitpid status as "exit N" for a normal exit, "signal N" for a signal death, and the
// raw value otherwise.
std::string describe(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}
}  // namespace

GameProcess::GameProcess(const std::filesystem::path& folder, const EnvironmentChanges& changes)
    : outputPath(folder / "stdout.txt") {
  const char* binary = std::getenv("KITTYPEN_BINARY");
  if (!binary) throw std::runtime_error("KITTYPEN_BINARY is not set");

  const std::string errorPath = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The child runs these actions in order: first the chdir, then stdout and stderr reopened onto
  // files, which are truncated on each start.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<std::string> environment = environmentWith(changes);
  std::vector<char*> environmentPointers;
  environmentPointers.reserve(environment.size() + 1);
  // The pointers borrow the strings' buffers, so `environment` must stay alive until posix_spawn
  // returns; the trailing null ends the array.
  for (std::string& entry : environment) environmentPointers.push_back(entry.data());
  environmentPointers.push_back(nullptr);
  std::string program = binary;
  char* arguments[] = {program.data(), nullptr};

  const int error =
      posix_spawn(&pid, binary, &actions, nullptr, arguments, environmentPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno, hence strerror(error).
  if (error != 0)
    throw std::runtime_error(std::string("cannot start the game: ") + strerror(error));
}

GameProcess::~GameProcess() {
  // Once a status is cached, the pid is reaped and may belong to another process, so it is not
  // signalled.
  if (status) return;
  kill(pid, SIGKILL);
  collect(0);
}

bool GameProcess::collect(int options) {
  int raw = 0;
  pid_t result = 0;
  do {
    result = waitpid(pid, &raw, options);
  } while (result < 0 && errno == EINTR);
  if (result == pid) status = raw;
  return status.has_value();
}

bool GameProcess::isRunning() { return !status && !collect(WNOHANG); }

std::string GameProcess::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (isRunning()) {
    if (std::chrono::steady_clock::now() > deadline) return "still running";
    // Polls every 5 ms; a game that ends just before the deadline is still reported with its
    // status.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return describe(*status);
}

std::string GameProcess::output() const { return readFile(outputPath); }
