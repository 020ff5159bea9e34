#include "ofFrameOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {
// Whether a write now would not block. A descriptor that never blocks answers by its write; a
// blocking one is asked first (a pipe takes a write of up to PIPE_BUF bytes whole once it reports
// room, which may be less often than it could; a regular file always reports it).
bool hasRoom(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) != 0) return true;
  pollfd watched{descriptor, POLLOUT, 0};
  int ready = 0;
  do {
    ready = poll(&watched, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}
}  // namespace

ofFrameOutput::ofFrameOutput(int descriptor, std::function<bool()> waitForRoom)
    : descriptor(descriptor), waitForRoom(std::move(waitForRoom)) {}

void ofFrameOutput::add(std::string_view text) { printing.append(text); }

int ofFrameOutput::write(bool mayWait) {
  if (!printing.empty()) frames.push_back(std::exchange(printing, {}));
  while (!frames.empty()) {
    if (!hasRoom(descriptor) && !(mayWait && waitForRoom())) return 0;
    const std::string& first = frames.front();
    const ssize_t written =
        ::write(descriptor, first.data() + writtenOfFirst, first.size() - writtenOfFirst);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      if (mayWait && waitForRoom()) continue;
      return 0;
    }
    if (written < 0) {
      const int error = errno;
      // The frame already begun is finished when room returns; the others are dropped whole.
      const bool begun = writtenOfFirst > 0 && error != EPIPE;
      frames.erase(frames.begin() + (begun ? 1 : 0), frames.end());
      if (!begun) writtenOfFirst = 0;
      return error;
    }
    writtenOfFirst += static_cast<std::size_t>(written);
    if (writtenOfFirst < first.size()) {
      const off_t end = lseek(descriptor, 0, SEEK_CUR);
      cutFrameStart = end < 0 ? -1 : static_cast<long long>(end) - writtenOfFirst;
      continue;
    }
    frames.pop_front();
    writtenOfFirst = 0;
    cutFrameStart = -1;
  }
  return 0;
}

void ofFrameOutput::finish() {
  write(false);
  if (writtenOfFirst == 0 || cutFrameStart < 0) return;
  // Only when the cut frame is still the file's end: nothing was written after it.
  struct stat file {};
  const off_t end = lseek(descriptor, 0, SEEK_CUR);
  const long long expectedEnd = cutFrameStart + static_cast<long long>(writtenOfFirst);
  if (fstat(descriptor, &file) == 0 && S_ISREG(file.st_mode) && end == expectedEnd &&
      file.st_size == expectedEnd && ftruncate(descriptor, cutFrameStart) == 0) {
    frames.clear();
    writtenOfFirst = 0;
  }
}
