// The game's side of the picture decoder program (decoder/). The program is started with
// posix_spawn, as the game has threads and must not fork. Each request carries the opened file
// itself, so the decoder reads what the game opened, whatever the length of its path.
#include "ofPictureDecoderClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>

namespace {
using Clock = std::chrono::steady_clock;

// How often a wait looks up from the decoder to see whether the game is ending.
constexpr int abandonCheckMilliseconds = 20;
// A late decode's priority: it yields the processor to the game, which has stopped waiting.
constexpr int lateDecodeNiceness = 10;

enum class Transfer { done, timedOut, broken, abandoned };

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

// The request's bytes, the file travelling with the first of them.
bool sendWithFile(int socket, int file, const std::string& bytes) {
  iovec part{const_cast<char*>(bytes.data()), bytes.size()};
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
  std::memcpy(CMSG_DATA(rights), &file, sizeof file);
  ssize_t step = 0;
  do {
    step = sendmsg(socket, &message, MSG_NOSIGNAL);
  } while (step < 0 && errno == EINTR);
  if (step <= 0) return false;
  return sendAll(socket, bytes.data() + step, bytes.size() - static_cast<std::size_t>(step));
}
}  // namespace

class ofPictureDecoderClient::Deadline {
 public:
  Deadline(int milliseconds, const std::function<bool()>& abandon)
      : end(Clock::now() + std::chrono::milliseconds(milliseconds)), abandon(abandon) {}
  int remainingMilliseconds() const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }
  bool abandoned() const { return abandon(); }

  // Receives into `buffer` until `received` reaches `count`, keeping what came when it stops.
  Transfer receive(int socket, void* buffer, std::size_t count, std::size_t& received) const {
    auto* at = static_cast<char*>(buffer);
    while (received < count) {
      if (abandoned()) return Transfer::abandoned;
      const int remaining = remainingMilliseconds();
      pollfd ready{socket, POLLIN, 0};
      const int polled = poll(&ready, 1, std::min(remaining, abandonCheckMilliseconds));
      if (polled < 0 && errno != EINTR) return Transfer::broken;
      if (polled <= 0) {
        if (remaining == 0) return Transfer::timedOut;
        continue;
      }
      const ssize_t step = recv(socket, at + received, count - received, MSG_DONTWAIT);
      if (step < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (step <= 0) return Transfer::broken;
      received += static_cast<std::size_t>(step);
    }
    return Transfer::done;
  }

 private:
  Clock::time_point end;
  const std::function<bool()>& abandon;
};

ofPictureDecoderClient::ofPictureDecoderClient(std::string program, int deadlineMilliseconds,
                                               std::function<bool()> abandon)
    : program(std::move(program)),
      deadlineMilliseconds(deadlineMilliseconds),
      abandon(std::move(abandon)) {}

ofPictureDecoderClient::~ofPictureDecoderClient() {
  stop(ready);
  stop(late);
}

ofDecodeOutcome ofPictureDecoderClient::decode(int file, const std::string& name, ofPixels& pixels,
                                               int maxSide) {
  pixels = ofPixels{};
  if (name.size() > ofPicturePathLimit) return ofDecodeOutcome::refused;
  // A decoder that ended since the last load (killed from outside, say) is replaced first.
  if (ready.process >= 0 && waitpid(ready.process, nullptr, WNOHANG) == ready.process) {
    ready.process = -1;
    stop(ready);
  }
  if (ready.process < 0 && !start(ready)) return ofDecodeOutcome::unavailable;
  if (!send(ready, file, name, maxSide)) {
    // One that died just now, before it read the request, says nothing about the file.
    stop(ready);
    if (!start(ready) || !send(ready, file, name, maxSide)) {
      stop(ready);
      return ofDecodeOutcome::unavailable;
    }
  }
  const Deadline deadline(deadlineMilliseconds, abandon);
  const ofDecodeOutcome outcome = receive(ready, deadline, pixels);
  if (outcome == ofDecodeOutcome::late) {
    stop(late);
    late = std::exchange(ready, Decoder{});
    setpriority(PRIO_PROCESS, static_cast<id_t>(late.process), lateDecodeNiceness);
  } else if (outcome == ofDecodeOutcome::abandoned) {
    stop(ready);
  }
  return outcome;
}

bool ofPictureDecoderClient::load(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return false;
  const ofDecodeOutcome outcome =
      decode(file, std::filesystem::path(path).filename().string(), pixels, maxSide);
  close(file);
  return outcome == ofDecodeOutcome::decoded;
}

ofDecodeOutcome ofPictureDecoderClient::collectLate(ofPixels& pixels) {
  pixels = ofPixels{};
  if (late.process < 0) return ofDecodeOutcome::unavailable;
  static const std::function<bool()> never = [] { return false; };
  const ofDecodeOutcome outcome = receive(late, Deadline(0, never), pixels);
  // Its priority cannot be raised again: the next picture goes to a new decoder.
  if (outcome != ofDecodeOutcome::late) stop(late);
  return outcome;
}

bool ofPictureDecoderClient::start(Decoder& decoder) {
  decoder = Decoder{};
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
      posix_spawn(&decoder.process, program.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    decoder.process = -1;
    return false;
  }
  decoder.socket = ends[0];
  return true;
}

void ofPictureDecoderClient::stop(Decoder& decoder) {
  if (decoder.socket >= 0) close(decoder.socket);
  decoder.socket = -1;
  if (decoder.process >= 0) {
    // The whole group: whatever the decoder started goes with it.
    kill(-decoder.process, SIGKILL);
    while (waitpid(decoder.process, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  decoder = Decoder{};
}

bool ofPictureDecoderClient::send(Decoder& decoder, int file, const std::string& name,
                                  int maxSide) {
  decoder.maxSide = maxSide;
  decoder.answer = ofPictureAnswer{};
  decoder.answerReceived = 0;
  decoder.pixels.clear();
  decoder.pixelsReceived = 0;
  ofPictureRequest request;
  request.pathLength = static_cast<std::uint32_t>(name.size());
  request.maxSide = maxSide;
  std::string bytes(reinterpret_cast<const char*>(&request), sizeof request);
  bytes += name;
  return sendWithFile(decoder.socket, file, bytes);
}

ofDecodeOutcome ofPictureDecoderClient::receive(Decoder& decoder, const Deadline& deadline,
                                                ofPixels& pixels) {
  const auto ended = [&decoder](Transfer transfer) {
    if (transfer == Transfer::timedOut) return ofDecodeOutcome::late;
    if (transfer == Transfer::abandoned) return ofDecodeOutcome::abandoned;
    // The decoder died on the file or ended mid-answer.
    stop(decoder);
    return ofDecodeOutcome::refused;
  };
  try {
    if (decoder.answerReceived < sizeof decoder.answer) {
      const Transfer transfer = deadline.receive(decoder.socket, &decoder.answer,
                                                 sizeof decoder.answer, decoder.answerReceived);
      if (transfer != Transfer::done) return ended(transfer);
      if (decoder.answer.width == 0) return ofDecodeOutcome::refused;
      // Any other answer that is no picture the game asked for is a decoder gone wrong.
      if (!ofPictureAnswerIsSound(decoder.answer, decoder.maxSide)) {
        stop(decoder);
        return ofDecodeOutcome::refused;
      }
      decoder.pixels.resize(static_cast<std::size_t>(decoder.answer.width) * decoder.answer.height *
                            decoder.answer.type);
    }
    const Transfer transfer = deadline.receive(decoder.socket, decoder.pixels.data(),
                                               decoder.pixels.size(), decoder.pixelsReceived);
    if (transfer != Transfer::done) return ended(transfer);
  } catch (const std::bad_alloc&) {
    // The answer's pixels are still on their way; only a new decoder starts clean.
    stop(decoder);
    return ofDecodeOutcome::unavailable;
  }
  pixels.data = std::move(decoder.pixels);
  pixels.width = decoder.answer.width;
  pixels.height = decoder.answer.height;
  pixels.type = static_cast<ofImageType>(decoder.answer.type);
  decoder.pixels = {};
  return ofDecodeOutcome::decoded;
}

std::string ofPictureDecoderPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / ofPictureDecoderProgram).string();
}
