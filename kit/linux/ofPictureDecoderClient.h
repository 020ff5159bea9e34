#pragma once
// The game's side of the picture decoder program (desktop): starts it once, keeps it, sends it
// each picture to decode, and replaces it when it crashes or breaks its answer. A decode that
// outlasts the deadline is not given up: it goes on in the background, in its decoder at a lower
// priority, while a new decoder takes the next picture; one late decode at a time, a newer one
// ending an older one. One thread at a time: the game loads on its main thread.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ofPictureDecoderProtocol.h"
#include "ofPixels.h"

enum class ofDecodeOutcome {
  decoded,
  // Because of the file: the decoder refused it, died on it (a crash, its processor-time limit)
  // or broke its answer.
  refused,
  // The deadline passed; the decode goes on (ofPictureDecoderClient::collectLate).
  late,
  // The game is ending.
  abandoned,
  // No decoder could be started or reached, or the game's own memory ran out: nothing is known
  // about the file.
  unavailable,
};

class ofPictureDecoderClient {
 public:
  // `program` is started on the first load. While it waits, `abandon` is asked every few
  // milliseconds whether the game is ending: then the load ends at once.
  ofPictureDecoderClient(
      std::string program, int deadlineMilliseconds,
      std::function<bool()> abandon = [] { return false; });
  ~ofPictureDecoderClient();
  ofPictureDecoderClient(const ofPictureDecoderClient&) = delete;
  ofPictureDecoderClient& operator=(const ofPictureDecoderClient&) = delete;

  // Decodes the file open for reading as `file` (it stays the caller's, and open); `name` is its
  // file name, for the formats known by their extension. `pixels` holds the picture when decoded,
  // and is empty otherwise. A load that outlasts the deadline ends a late decode still going on.
  ofDecodeOutcome decode(int file, const std::string& name, ofPixels& pixels, int maxSide);
  // Opens `path` and decodes it, waiting no longer than the deadline: whether it was decoded.
  bool load(const std::string& path, ofPixels& pixels, int maxSide);

  // Whether a decode that outlasted its deadline is still going on.
  bool lateDecodePending() const { return late.process >= 0; }
  // What the late decode came to, as `decode` says it, without waiting: late while it goes on.
  ofDecodeOutcome collectLate(ofPixels& pixels);

  // The running decoder that takes the next picture, or -1; and the one on a late decode, or -1.
  pid_t decoderProcess() const { return ready.process; }
  pid_t lateDecoderProcess() const { return late.process; }

 private:
  // A decoder process, and how much of its answer has come.
  struct Decoder {
    pid_t process = -1;
    int socket = -1;
    int maxSide = 0;
    ofPictureAnswer answer;
    std::size_t answerReceived = 0;
    std::vector<unsigned char> pixels;
    std::size_t pixelsReceived = 0;
  };
  class Deadline;

  bool start(Decoder& decoder);
  static void stop(Decoder& decoder);
  bool send(Decoder& decoder, int file, const std::string& name, int maxSide);
  static ofDecodeOutcome receive(Decoder& decoder, const Deadline& deadline, ofPixels& pixels);

  std::string program;
  int deadlineMilliseconds;
  std::function<bool()> abandon;
  Decoder ready;
  Decoder late;
};

// The decoder program beside the running executable.
std::string ofPictureDecoderPath();
