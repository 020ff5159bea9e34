#pragma once
// The game's side of the picture decoder program (desktop): starts it once, keeps it, sends it
// each picture to decode, and replaces it when it crashes, hangs or breaks its answer. One thread
// at a time: the game loads on its main thread.
#include <sys/types.h>

#include <functional>
#include <string>

#include "ofPixels.h"

class ofPictureDecoderClient {
 public:
  // `program` is started on the first load; a load that takes longer than the deadline fails.
  // While it waits, `abandon` is asked every few milliseconds whether the game is ending: then
  // the load fails at once.
  ofPictureDecoderClient(
      std::string program, int deadlineMilliseconds,
      std::function<bool()> abandon = [] { return false; });
  ~ofPictureDecoderClient();
  ofPictureDecoderClient(const ofPictureDecoderClient&) = delete;
  ofPictureDecoderClient& operator=(const ofPictureDecoderClient&) = delete;

  // As ofLoadPixels. A decoder that cannot be started fails every load, silently.
  bool load(const std::string& path, ofPixels& pixels, int maxSide);
  // Whether the last load failed because it was abandoned rather than because of the file.
  bool lastLoadAbandoned() const { return abandoned; }

  // The running decoder's process, or -1.
  pid_t decoderProcess() const { return process; }

 private:
  bool start();
  void stop();
  bool exchange(const std::string& path, ofPixels& pixels, int maxSide);

  std::string program;
  int deadlineMilliseconds;
  std::function<bool()> abandon;
  bool abandoned = false;
  pid_t process = -1;
  int socket = -1;
};

// The decoder program beside the running executable.
std::string ofPictureDecoderPath();
