#pragma once
// Pictures loaded through the decoder program, each file's result remembered while the file stays
// as it is (ofPictureCache). A load that outlasts the deadline fails, but is not remembered as a
// failure: its decode goes on in the background, later loads of the same unchanged file fail at
// once rather than wait again, and the first load after it finishes takes its result. Only what
// the file itself causes is remembered as a failure.
#include <functional>
#include <optional>
#include <string>

#include "ofPictureCache.h"
#include "ofPictureDecoderClient.h"
#include "ofPictureFile.h"
#include "ofPixels.h"

class ofPictureLoader {
 public:
  // As ofPictureDecoderClient's.
  ofPictureLoader(
      ofPictureDecoderClient::Starter start, int deadlineMilliseconds,
      std::function<bool()> abandon = [] { return false; });
  ofPictureLoader(
      const std::string& program, int deadlineMilliseconds,
      std::function<bool()> abandon = [] { return false; });

  // As ofLoadPixels.
  bool load(const std::string& path, ofPixels& pixels, int maxSide);

  const ofPictureDecoderClient& decoder() const { return client; }

 private:
  // The decode that outlasted its deadline, with its file kept open until it is done with.
  struct LateLoad {
    std::string path;
    int maxSide = 0;
    ofFileReading reading;
    ofPictureFile file;
  };

  void collectLateLoad();
  void rememberIfUnchanged(const std::string& path, int maxSide, const ofPictureFile& file,
                           const ofFileReading& reading, const ofPixels& pixels,
                           ofDecodeOutcome outcome);

  ofPictureDecoderClient client;
  ofPictureCache cache;
  std::optional<LateLoad> lateLoad;
};
