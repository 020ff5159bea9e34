#include "ofPictureCache.h"

#include <unistd.h>

#include <cerrno>

namespace {
// The coarsest file times in use: whole seconds on some network filesystems, two on FAT.
constexpr time_t timeResolutionSeconds = 2;

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool notBefore(const timespec& time, const timespec& limit) {
  return time.tv_sec > limit.tv_sec ||
         (time.tv_sec == limit.tv_sec && time.tv_nsec >= limit.tv_nsec);
}
}  // namespace

bool ofFileIdentity::operator==(const ofFileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

std::optional<ofFileIdentity> ofIdentifyFile(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return ofFileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim,
                        status.st_ctim};
}

bool ofChangedTooRecently(const ofFileIdentity& identity, const timespec& moment) {
  const timespec limit{moment.tv_sec - timeResolutionSeconds, moment.tv_nsec};
  return notBefore(identity.modified, limit) || notBefore(identity.changed, limit);
}

// FNV-1a, 64 bits: to tell a rewritten file from the one read, not to resist an attacker, who
// could as well write the picture they want.
std::optional<std::uint64_t> ofDigestFile(int descriptor) {
  std::uint64_t digest = 14695981039346656037ULL;
  char buffer[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t count = pread(descriptor, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    if (count == 0) return digest;
    for (ssize_t i = 0; i < count; ++i) {
      digest = (digest ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
    }
    at += count;
  }
}

std::optional<bool> ofPictureCache::recall(const std::string& path, int maxSide, int file,
                                           const ofFileReading& now, ofPixels& pixels) {
  const auto found = entries.find({path, maxSide});
  if (found == entries.end()) return std::nullopt;
  Entry& entry = found->second;
  if (!(entry.reading.identity == now.identity)) return std::nullopt;
  if (ofChangedTooRecently(entry.reading.identity, entry.reading.readAt)) {
    if (!entry.reading.digest) return std::nullopt;
    const auto digest = now.digest ? now.digest : ofDigestFile(file);
    if (digest != entry.reading.digest) return std::nullopt;
    // The same contents, found at this later moment: once that is well after the file's last
    // change, its identity alone will do.
    entry.reading.readAt = now.readAt;
  }
  pixels = entry.pixels;
  return entry.loaded;
}

void ofPictureCache::remember(const std::string& path, int maxSide, const ofFileReading& reading,
                              const ofPixels& pixels, bool loaded) {
  Entry& entry = entries[{path, maxSide}];
  entry.reading = reading;
  entry.pixels = loaded ? pixels : ofPixels{};
  entry.loaded = loaded;
}
