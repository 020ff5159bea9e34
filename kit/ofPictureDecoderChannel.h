#pragma once
// One running picture decoder program and the stream to it: what each platform supplies for the
// game's side of the exchange (ofPictureDecoderClient), from how its system starts, limits, talks
// to and ends a process: a socket pair and posix_spawn on Linux, a named pipe and a job object on
// Windows.
#include <cstddef>
#include <memory>
#include <string>

#include "ofPictureFile.h"

class ofPictureDecoderChannel {
 public:
  // Ends the decoder at once, with whatever it started.
  virtual ~ofPictureDecoderChannel() = default;

  // Sends a request's bytes and, with them, `file` for the decoder to read as its own.
  virtual bool send(const std::string& request, const ofPictureFile& file) = 0;
  // Waits up to `milliseconds` for some of `count` bytes of the answer: how many came, 0 when none
  // came in time, -1 when the decoder is gone or its stream broke. A decoder past its processor
  // time for one picture is gone.
  virtual long long receive(void* buffer, std::size_t count, int milliseconds) = 0;
  // Whether the decoder has ended on its own (or was ended from outside) since its last request.
  virtual bool ended() = 0;
  // Lets the game have the processor first: the decoder works on a picture the game stopped
  // waiting for.
  virtual void yieldToGame() = 0;
  // The decoder's process, for tests and tools; -1 for none.
  virtual long long processId() const = 0;
};

// Starts the decoder program `program`; nothing when it cannot be started.
std::unique_ptr<ofPictureDecoderChannel> ofStartPictureDecoder(const std::string& program);

// The decoder program beside the running executable.
std::string ofPictureDecoderPath();
