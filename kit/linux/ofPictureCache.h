#pragma once
// What each picture file gave the last time it was loaded, kept by the file's identity: an
// unchanged file decodes to the same pixels, and a file that failed (or outlasted the deadline)
// fails again. One entry a path, so a file rewritten while the game runs replaces its entry.
#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ofPixels.h"

// A file as its inode describes it; any write or rename changes the change time.
struct ofFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const ofFileIdentity& other) const;
};

// The identity of what `path` names now (links followed); nothing when it cannot be looked at.
std::optional<ofFileIdentity> ofIdentifyFile(const std::string& path);

class ofPictureCache {
 public:
  // The remembered result for this file as it is now: whether it loaded, with its pixels copied
  // into `pixels`. Nothing when the file is not remembered as it is.
  std::optional<bool> recall(const std::string& path, int maxSide, const ofFileIdentity& identity,
                             ofPixels& pixels) const;
  void remember(const std::string& path, int maxSide, const ofFileIdentity& identity,
                const ofPixels& pixels, bool loaded);

 private:
  struct Entry {
    ofFileIdentity identity;
    ofPixels pixels;
    bool loaded = false;
  };
  std::map<std::pair<std::string, int>, Entry> entries;
};
