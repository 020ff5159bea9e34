// The game's side of the picture decoder program (decoder/). The program is started with
// posix_spawn, as the game has threads and must not fork.
#include "ofPictureDecoderClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "ofPictureDecoderProtocol.h"

namespace {
using Clock = std::chrono::steady_clock;

// How often a wait looks up from the decoder to see whether the game is ending.
constexpr int abandonCheckMilliseconds = 20;

class Deadline {
 public:
  Deadline(int milliseconds, const std::function<bool()>& abandon)
      : end(Clock::now() + std::chrono::milliseconds(milliseconds)), abandon(abandon) {}
  int remainingMilliseconds() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }
  bool abandoned() const { return abandon(); }

 private:
  Clock::time_point end;
  const std::function<bool()>& abandon;
};

bool sendAll(int socket, const void* buffer, std::size_t count) {
  const auto* at = static_cast<const char*>(buffer);
  while (count > 0) {
    const ssize_t step = send(socket, at, count, MSG_NOSIGNAL);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    at += step;
    count -= static_cast<std::size_t>(step);
  }
  return true;
}

bool receiveAll(int socket, void* buffer, std::size_t count, const Deadline& deadline) {
  auto* at = static_cast<char*>(buffer);
  while (count > 0) {
    if (deadline.abandoned()) return false;
    const int remaining = deadline.remainingMilliseconds();
    if (remaining == 0) return false;
    pollfd ready{socket, POLLIN, 0};
    const int polled = poll(&ready, 1, std::min(remaining, abandonCheckMilliseconds));
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    if (polled < 0) return false;
    const ssize_t step = recv(socket, at, count, 0);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    at += step;
    count -= static_cast<std::size_t>(step);
  }
  return true;
}
}  // namespace

ofPictureDecoderClient::ofPictureDecoderClient(std::string program, int deadlineMilliseconds,
                                               std::function<bool()> abandon)
    : program(std::move(program)),
      deadlineMilliseconds(deadlineMilliseconds),
      abandon(std::move(abandon)) {}

ofPictureDecoderClient::~ofPictureDecoderClient() { stop(); }

bool ofPictureDecoderClient::load(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  abandoned = false;
  // A decoder that ended since the last load (killed from outside, say) is replaced first.
  if (process >= 0 && waitpid(process, nullptr, WNOHANG) == process) {
    process = -1;
    stop();
  }
  if (process < 0 && !start()) return false;
  try {
    if (exchange(path, pixels, maxSide)) return true;
  } catch (const std::bad_alloc&) {
    // The answer's pixels are still on their way; only a new decoder starts clean.
    stop();
  }
  pixels = ofPixels{};
  abandoned = abandon();
  return false;
}

bool ofPictureDecoderClient::start() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  // The decoder has nothing to say; what its libraries print is not the game's to show.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // Signals the game ignores or blocks (a broken pipe, say) take their default action there. In
  // a process group of its own, the decoder is out of reach of a terminal's Ctrl-C, which is the
  // game's to handle; it ends when the game closes its socket, and dies with the game (it is told
  // the game's process to watch for).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  std::string game = std::to_string(getpid());
  char* arguments[] = {program.data(), game.data(), nullptr};
  const int failed =
      posix_spawn(&process, program.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    process = -1;
    return false;
  }
  socket = ends[0];
  return true;
}

void ofPictureDecoderClient::stop() {
  if (socket >= 0) close(socket);
  socket = -1;
  if (process < 0) return;
  // The whole group: whatever the decoder started goes with it.
  kill(-process, SIGKILL);
  while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
  }
  process = -1;
}

bool ofPictureDecoderClient::exchange(const std::string& path, ofPixels& pixels, int maxSide) {
  // The decoder started in the game's working folder, which may have changed since.
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  if (error || absolute.size() > ofPicturePathLimit) return false;
  const Deadline deadline(deadlineMilliseconds, abandon);
  ofPictureRequest request;
  request.pathLength = static_cast<std::uint32_t>(absolute.size());
  request.maxSide = maxSide;
  ofPictureAnswer answer;
  if (!sendAll(socket, &request, sizeof request) ||
      !sendAll(socket, absolute.data(), absolute.size()) ||
      !receiveAll(socket, &answer, sizeof answer, deadline)) {
    stop();
    return false;
  }
  if (answer.width == 0) return false;
  if (!ofPictureAnswerIsSound(answer, maxSide)) {
    stop();
    return false;
  }
  pixels.data.resize(static_cast<std::size_t>(answer.width) * answer.height * answer.type);
  if (!receiveAll(socket, pixels.data.data(), pixels.data.size(), deadline)) {
    stop();
    return false;
  }
  pixels.width = answer.width;
  pixels.height = answer.height;
  pixels.type = static_cast<ofImageType>(answer.type);
  return true;
}

std::string ofPictureDecoderPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / ofPictureDecoderProgram).string();
}
