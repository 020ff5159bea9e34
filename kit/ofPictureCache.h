#pragma once
// What each picture file gave the last time it was loaded, kept by the file's identity: an
// unchanged file decodes to the same pixels, and a file the decoder refused is refused again. One
// entry a path and side limit, so a file rewritten while the game runs replaces its entry.
//
// Times alone cannot tell every change: where the filesystem keeps coarse times (whole seconds,
// say), a file rewritten within one tick keeps its times and, at the same size, its identity. So,
// as version-control tools do, a load read within that resolution of the file's last change is
// trusted by its contents only: a digest of the bytes read is kept with it and compared at each
// recall, until a recall finds the file's last change well before it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "ofPictureFile.h"
#include "ofPixels.h"

// Whether a change made at `moment` could have left `identity` as it is: the file changed last
// within the coarsest time resolution of a filesystem of `moment`, or after it.
bool ofChangedTooRecently(const ofFileIdentity& identity, ofFileMoment moment);

// A digest of the whole contents of `file`; nothing when it cannot be read.
std::optional<std::uint64_t> ofDigestFile(const ofPictureFile& file);

// A file as it was found for a load.
struct ofFileReading {
  ofFileIdentity identity;
  // When the reading began.
  ofFileMoment readAt = 0;
  // Of the contents read: needed whenever the identity alone cannot be trusted.
  std::optional<std::uint64_t> digest;
};

class ofPictureCache {
 public:
  // The remembered result for `file` at `path`, found as `now`: whether it loaded, with its pixels
  // copied into `pixels`. Nothing when the file is not remembered as it is.
  std::optional<bool> recall(const std::string& path, int maxSide, const ofPictureFile& file,
                             const ofFileReading& now, ofPixels& pixels);
  void remember(const std::string& path, int maxSide, const ofFileReading& reading,
                const ofPixels& pixels, bool loaded);

 private:
  struct Entry {
    ofFileReading reading;
    ofPixels pixels;
    bool loaded = false;
  };
  std::map<std::pair<std::string, int>, Entry> entries;
};
