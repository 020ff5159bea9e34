/*
 * Stands in for picture decoder processes. Every channel made by the starter shares one Script
 * with its ScriptedDecoders, so behave, closeGate and openGate change what all channels do next,
 * and requests and started count across them. A channel builds its whole answer in send and hands
 * it out in pieces through receive.
 */
#include "ScriptedDecoders.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "ofPictureDecoderProtocol.h"

struct ScriptedDecoders::Script {
  Behaviour behaviour = Behaviour::answer;
  unsigned char grey = 0;
  bool gateOpen = true;
  int requests = 0;
  int started = 0;
};

namespace {
using Behaviour = ScriptedDecoders::Behaviour;

// The answer header's raw bytes come first, then the pixels. A refusal is a 0x0 header of type 0
// with no pixels.
std::string answerBytes(int width, int height, int type, const std::string& pixels) {
  ofPictureAnswer answer;
  answer.width = width;
  answer.height = height;
  answer.type = type;
  return std::string(reinterpret_cast<const char*>(&answer), sizeof answer) + pixels;
}

class ScriptedChannel : public ofPictureDecoderChannel {
 public:
  ScriptedChannel(std::shared_ptr<ScriptedDecoders::Script> script, long long id)
      : script(std::move(script)), id(id) {}

  bool send(const std::string& /*request*/, const ofPictureFile& /*file*/) override {
    if (dead) return false;
    ++script->requests;
    switch (script->behaviour) {
      case Behaviour::answer:
        // One grayscale pixel of the scripted grey.
        pending = answerBytes(1, 1, OF_IMAGE_GRAYSCALE, std::string(1, char(script->grey)));
        break;
      case Behaviour::refuse: pending = answerBytes(0, 0, 0, ""); break;
      // This send still returns true; only later calls see the channel as dead: send false,
      // receive -1, ended true.
      case Behaviour::crash: dead = true; break;
      // Nothing is pending, so receive only sleeps and reports no bytes.
      case Behaviour::hang: pending.clear(); break;
    }
    return true;
  }

  long long receive(void* buffer, std::size_t count, int milliseconds) override {
    if (dead) return -1;
    // Waits out the whole timeout and returns 0. A closed gate holds the answer back without
    // losing it, and it is served once the gate opens.
    if (pending.empty() || !script->gateOpen) {
      std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
      return 0;
    }
    // With 10 bytes pending and count 4, three calls return 4, 4 and 2.
    const std::size_t step = std::min(count, pending.size());
    std::memcpy(buffer, pending.data(), step);
    pending.erase(0, step);
    return static_cast<long long>(step);
  }

  bool ended() override { return dead; }
  void yieldToGame() override {}
  long long processId() const override { return id; }

 private:
  std::shared_ptr<ScriptedDecoders::Script> script;
  long long id;
  std::string pending;
  bool dead = false;
};
}  // namespace

ScriptedDecoders::ScriptedDecoders(Behaviour behaviour, unsigned char grey)
    : script(std::make_shared<Script>()) {
  behave(behaviour, grey);
}

ofPictureDecoderClient::Starter ScriptedDecoders::starter() const {
  return [script = script]() -> std::unique_ptr<ofPictureDecoderChannel> {
    // Ids count up from 1, one for each channel started.
    return std::make_unique<ScriptedChannel>(script, ++script->started);
  };
}

void ScriptedDecoders::behave(Behaviour behaviour, unsigned char grey) {
  script->behaviour = behaviour;
  script->grey = grey;
}

void ScriptedDecoders::closeGate() { script->gateOpen = false; }
void ScriptedDecoders::openGate() { script->gateOpen = true; }
int ScriptedDecoders::requests() const { return script->requests; }
int ScriptedDecoders::started() const { return script->started; }
