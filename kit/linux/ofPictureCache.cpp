#include "ofPictureCache.h"

bool ofFileIdentity::operator==(const ofFileIdentity& other) const {
  const auto sameTime = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  return device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

std::optional<ofFileIdentity> ofIdentifyFile(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return ofFileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim,
                        status.st_ctim};
}

std::optional<bool> ofPictureCache::recall(const std::string& path, int maxSide,
                                           const ofFileIdentity& identity, ofPixels& pixels) const {
  const auto found = entries.find({path, maxSide});
  if (found == entries.end() || !(found->second.identity == identity)) return std::nullopt;
  pixels = found->second.pixels;
  return found->second.loaded;
}

void ofPictureCache::remember(const std::string& path, int maxSide, const ofFileIdentity& identity,
                              const ofPixels& pixels, bool loaded) {
  Entry& entry = entries[{path, maxSide}];
  entry.identity = identity;
  entry.pixels = loaded ? pixels : ofPixels{};
  entry.loaded = loaded;
}
