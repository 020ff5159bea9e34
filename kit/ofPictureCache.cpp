#include "ofPictureCache.h"

namespace {
// The coarsest file times in use: whole seconds on some network filesystems, two on FAT.
constexpr ofFileMoment timeResolution = 2'000'000'000;
}  // namespace

bool ofChangedTooRecently(const ofFileIdentity& identity, ofFileMoment moment) {
  const ofFileMoment limit = moment - timeResolution;
  return identity.modified >= limit || identity.changed >= limit;
}

// FNV-1a, 64 bits: to tell a rewritten file from the one read, not to resist an attacker, who
// could as well write the picture they want.
std::optional<std::uint64_t> ofDigestFile(const ofPictureFile& file) {
  std::uint64_t digest = 14695981039346656037ULL;
  unsigned char buffer[65536];
  std::uint64_t at = 0;
  for (;;) {
    const long long count = file.readAt(at, buffer, sizeof buffer);
    if (count < 0) return std::nullopt;
    if (count == 0) return digest;
    for (long long i = 0; i < count; ++i) digest = (digest ^ buffer[i]) * 1099511628211ULL;
    at += static_cast<std::uint64_t>(count);
  }
}

std::optional<bool> ofPictureCache::recall(const std::string& path, int maxSide,
                                           const ofPictureFile& file, const ofFileReading& now,
                                           ofPixels& pixels) {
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
