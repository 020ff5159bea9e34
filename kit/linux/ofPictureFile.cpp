/*
 * Owns one read-only descriptor for a picture file: opening never waits, `identity` describes the
 * file through `fstat` and `readAt` reads at a given offset. Both times, and `ofFileClockNow`, are
 * nanoseconds since the epoch, so they compare directly.
 */
#include "ofPictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {
ofFileMoment momentOf(const timespec& time) {
  // For example, 3 seconds and 5 nanoseconds give 3000000005.
  return static_cast<ofFileMoment>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
}  // namespace

ofPictureFile::ofPictureFile(const std::string& path)
    : handle(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}

ofPictureFile::~ofPictureFile() {
  if (isOpen()) close(static_cast<int>(handle));
}

// The source is left closed, so its destructor cannot close the descriptor now held here.
ofPictureFile::ofPictureFile(ofPictureFile&& other) noexcept
    : handle(std::exchange(other.handle, closed)) {}

ofPictureFile& ofPictureFile::operator=(ofPictureFile&& other) noexcept {
  if (this != &other) {
    if (isOpen()) close(static_cast<int>(handle));
    handle = std::exchange(other.handle, closed);
  }
  return *this;
}

std::optional<ofFileIdentity> ofPictureFile::identity() const {
  struct stat status {};
  if (!isOpen() || fstat(static_cast<int>(handle), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return ofFileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino),
                        static_cast<std::uint64_t>(status.st_size), momentOf(status.st_mtim),
                        momentOf(status.st_ctim)};
}

long long ofPictureFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
  for (;;) {
    // Reads without moving the file position: -1 on error, 0 at the end.
    const ssize_t read = pread(static_cast<int>(handle), buffer, count, static_cast<off_t>(offset));
    if (read < 0 && errno == EINTR) continue;
    return read;
  }
}

ofFileMoment ofFileClockNow() {
  timespec now{};
  // The wall clock, the one file times use, not a steady clock.
  clock_gettime(CLOCK_REALTIME, &now);
  return momentOf(now);
}
