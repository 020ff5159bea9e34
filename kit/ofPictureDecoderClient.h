#pragma once
// The game's side of the picture decoder program: starts it once, keeps it, sends it each picture
// to decode, and replaces it when it crashes or breaks its answer. A decode that outlasts the
// deadline is not given up: it goes on in the background, in its decoder at a lower priority,
// while a new decoder takes the next picture; one late decode at a time, a newer one ending an
// older one. One thread at a time: the game loads on its main thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ofPictureDecoderChannel.h"
#include "ofPictureDecoderProtocol.h"
#include "ofPictureFile.h"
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
  using Starter = std::function<std::unique_ptr<ofPictureDecoderChannel>()>;

  // Decoders are made by `start` (the platform's program, by default), the first on the first
  // load. While a load waits, `abandon` is asked every few milliseconds whether the game is
  // ending: then the load ends at once.
  ofPictureDecoderClient(
      Starter start, int deadlineMilliseconds,
      std::function<bool()> abandon = [] { return false; });
  ofPictureDecoderClient(
      const std::string& program, int deadlineMilliseconds,
      std::function<bool()> abandon = [] { return false; });
  ~ofPictureDecoderClient();
  ofPictureDecoderClient(const ofPictureDecoderClient&) = delete;
  ofPictureDecoderClient& operator=(const ofPictureDecoderClient&) = delete;

  // Decodes `file` (it stays the caller's, and open); `name` is its file name, for the formats
  // known by their extension. `pixels` holds the picture when decoded, and is empty otherwise. A
  // load that outlasts the deadline ends a late decode still going on.
  ofDecodeOutcome decode(const ofPictureFile& file, const std::string& name, ofPixels& pixels,
                         int maxSide);
  // Opens `path` and decodes it, waiting no longer than the deadline: whether it was decoded.
  bool load(const std::string& path, ofPixels& pixels, int maxSide);

  // Whether a decode that outlasted its deadline is still going on.
  bool lateDecodePending() const { return late.channel != nullptr; }
  // What the late decode came to, as `decode` says it, without waiting: late while it goes on.
  ofDecodeOutcome collectLate(ofPixels& pixels);

  // The running decoder that takes the next picture, and the one on a late decode; -1 for none.
  long long decoderProcess() const;
  long long lateDecoderProcess() const;

 private:
  // A decoder, and how much of its answer has come.
  struct Decoder {
    std::unique_ptr<ofPictureDecoderChannel> channel;
    int maxSide = 0;
    ofPictureAnswer answer;
    std::size_t answerReceived = 0;
    std::vector<unsigned char> pixels;
    std::size_t pixelsReceived = 0;
  };
  class Deadline;

  bool send(Decoder& decoder, const ofPictureFile& file, const std::string& name, int maxSide);
  static ofDecodeOutcome receive(Decoder& decoder, const Deadline& deadline, ofPixels& pixels);

  Starter start;
  int deadlineMilliseconds;
  std::function<bool()> abandon;
  Decoder ready;
  Decoder late;
};
