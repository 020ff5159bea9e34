// The picture decoder program: reads requests on standard input, a socket, each with the opened
// file it names, decodes each file with FreeImage and writes the answer on standard output. The
// game starts it and keeps it; whatever a damaged file does to FreeImage here (a crash, a hang,
// runaway memory) ends or stalls only this process, which the game then replaces. It prints
// nothing. Its one argument is the game's process: the decoder dies with it.
#include <FreeImage.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>

#include "ofDecodePicture.h"
#include "ofPictureDecoderLoop.h"
#include "ofPictureDecoderProtocol.h"

namespace {
constexpr auto addressSpaceBytes = static_cast<rlim_t>(ofPictureDecoderMemoryBytes);
constexpr auto secondsPerPicture = static_cast<rlim_t>(ofPictureDecoderProcessorSeconds);

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KITTYPEN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KITTYPEN_ADDRESS_SANITIZER 1
#endif

// Not under AddressSanitizer (make soak), which reserves terabytes of address space for itself
// and would not start under the limit.
void limitAddressSpace() {
#ifndef KITTYPEN_ADDRESS_SANITIZER
  const rlimit limit{addressSpaceBytes, addressSpaceBytes};
  setrlimit(RLIMIT_AS, &limit);
#endif
  const rlimit noCoreFiles{0, 0};
  setrlimit(RLIMIT_CORE, &noCoreFiles);
}

// The processor-time limit counts the process's whole life, so it moves on before each picture.
void limitProcessorTimeFromNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
  rlimit limit{};
  getrlimit(RLIMIT_CPU, &limit);
  limit.rlim_cur = used + 1 + secondsPerPicture;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
  }
  setrlimit(RLIMIT_CPU, &limit);
}

// The kernel ends the decoder when the game ends, even while it is stuck in FreeImage; a game that
// ended before the request was made is noticed by no longer being the parent.
bool dieWithTheGame(const char* game) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) return false;
  return game && std::to_string(getppid()) == game;
}

// Standard input and output, one socket: each request's first bytes bring the opened file.
class SocketStream : public ofPictureDecoderStream {
 public:
  SocketStream() = default;
  ~SocketStream() override { closeFile(); }
  SocketStream(const SocketStream&) = delete;
  SocketStream& operator=(const SocketStream&) = delete;

  bool read(void* buffer, std::size_t count) override {
    auto* at = static_cast<char*>(buffer);
    while (count > 0) {
      const ssize_t step = receive(at, count);
      if (step < 0 && errno == EINTR) continue;
      if (step <= 0) return false;
      at += step;
      count -= static_cast<std::size_t>(step);
    }
    return true;
  }

  bool write(const void* buffer, std::size_t count) override {
    const auto* at = static_cast<const char*>(buffer);
    while (count > 0) {
      const ssize_t step = ::write(STDOUT_FILENO, at, count);
      if (step < 0 && errno == EINTR) continue;
      if (step <= 0) return false;
      at += step;
      count -= static_cast<std::size_t>(step);
    }
    return true;
  }

  bool decode(const std::string& name, ofPixels& pixels, int maxSide) override {
    limitProcessorTimeFromNow();
    const bool decoded = ofDecodePicture(file, name, pixels, maxSide);
    closeFile();
    return decoded;
  }

 private:
  ssize_t receive(void* buffer, std::size_t count) {
    iovec part{buffer, count};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t step = recvmsg(STDIN_FILENO, &message, MSG_CMSG_CLOEXEC);
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header;
         header = CMSG_NXTHDR(&message, header)) {
      if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
      closeFile();
      std::memcpy(&file, CMSG_DATA(header), sizeof file);
    }
    return step;
  }
  void closeFile() {
    if (file >= 0) close(file);
    file = -1;
  }

  int file = -1;
};

void ignoreMessage(FREE_IMAGE_FORMAT, const char*) {}
}  // namespace

int main(int argumentCount, char** arguments) {
  if (!dieWithTheGame(argumentCount > 1 ? arguments[1] : nullptr)) return 1;
  limitAddressSpace();
  FreeImage_SetOutputMessage(ignoreMessage);
  SocketStream stream;
  return ofServePictureRequests(stream);
}
