#pragma once
// Decoders in the test's own process, for the game's side of the exchange on any platform: each
// notes the requests it gets and answers as the test says, when the test lets it.
#include <memory>
#include <string>

#include "ofPictureDecoderClient.h"

class ScriptedDecoders {
 public:
  enum class Behaviour {
    // Answers a 1 x 1 grey picture once the gate is open, then waits for the next request.
    answer,
    // Answers that it cannot read the picture.
    refuse,
    // Dies on the request.
    crash,
    // Reads the request and is never heard of again.
    hang,
  };

  explicit ScriptedDecoders(Behaviour behaviour = Behaviour::answer, unsigned char grey = 0);

  // Makes decoders that behave as the test says at the time each request comes.
  ofPictureDecoderClient::Starter starter() const;
  void behave(Behaviour behaviour, unsigned char grey = 0);
  void closeGate();
  void openGate();
  // How many requests the decoders have had, and how many decoders were started.
  int requests() const;
  int started() const;

  // What the decoders share with the test.
  struct Script;

 private:
  std::shared_ptr<Script> script;
};
