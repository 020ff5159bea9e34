// The decoder program on Linux: started with posix_spawn, as the game has threads and must not
// fork, and reached over a socket pair. Each request carries the opened file itself, so the
// decoder reads what the game opened, whatever the length of its path. The decoder keeps its own
// limits of memory and processor time (decoder/).
#include "ofPictureDecoderChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "ofPictureDecoderProtocol.h"

namespace {
// A late decode's priority: it yields the processor to the game, which has stopped waiting.
constexpr int lateDecodeNiceness = 10;

bool sendAll(int socket, const char* at, std::size_t count) {
  while (count > 0) {
    const ssize_t step = send(socket, at, count, MSG_NOSIGNAL);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    at += step;
    count -= static_cast<std::size_t>(step);
  }
  return true;
}

class SocketChannel : public ofPictureDecoderChannel {
 public:
  SocketChannel(pid_t process, int socket) : process(process), socket(socket) {}
  ~SocketChannel() override {
    close(socket);
    // Once reaped, its number may be another process's.
    if (exited) return;
    // The whole group: whatever the decoder started goes with it.
    kill(-process, SIGKILL);
    while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  SocketChannel(const SocketChannel&) = delete;
  SocketChannel& operator=(const SocketChannel&) = delete;

  // The request's bytes, the file travelling with the first of them.
  bool send(const std::string& request, const ofPictureFile& file) override {
    const int descriptor = static_cast<int>(file.native());
    iovec part{const_cast<char*>(request.data()), request.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &descriptor, sizeof descriptor);
    ssize_t step = 0;
    do {
      step = sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (step < 0 && errno == EINTR);
    if (step <= 0) return false;
    return sendAll(socket, request.data() + step, request.size() - static_cast<std::size_t>(step));
  }

  long long receive(void* buffer, std::size_t count, int milliseconds) override {
    pollfd ready{socket, POLLIN, 0};
    const int polled = poll(&ready, 1, milliseconds);
    if (polled < 0) return errno == EINTR ? 0 : -1;
    if (polled == 0) return 0;
    const ssize_t step = recv(socket, buffer, count, MSG_DONTWAIT);
    if (step < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
    return step <= 0 ? -1 : step;
  }

  bool ended() override {
    if (!exited) exited = waitpid(process, nullptr, WNOHANG) == process;
    return exited;
  }

  void yieldToGame() override {
    setpriority(PRIO_PROCESS, static_cast<id_t>(process), lateDecodeNiceness);
  }

  long long processId() const override { return process; }

 private:
  pid_t process;
  int socket;
  bool exited = false;
};
}  // namespace

std::unique_ptr<ofPictureDecoderChannel> ofStartPictureDecoder(const std::string& program) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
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
  std::string path = program;
  std::string game = std::to_string(getpid());
  char* arguments[] = {path.data(), game.data(), nullptr};
  pid_t process = -1;
  const int failed = posix_spawn(&process, path.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    return nullptr;
  }
  return std::make_unique<SocketChannel>(process, ends[0]);
}

std::string ofPictureDecoderPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / ofPictureDecoderProgram).string();
}
