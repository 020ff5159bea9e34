/*
 * Sends each picture to a decoder channel, then reads back a fixed-size answer header followed by
 * its pixels, keeping a second decoder for a decode that outlasted its deadline. decode starts or
 * replaces the ready decoder and sends the request through send. receive then pulls the answer
 * through a Deadline, which splits the wait into short steps so the abandon check runs between
 * them. The progress counters in Decoder let collectLate resume a partly read answer later without
 * waiting. A decoder that died or broke its answer is dropped, so the next call starts a fresh
 * one.
 */
#include "ofPictureDecoderClient.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <new>
#include <utility>

namespace {
using Clock = std::chrono::steady_clock;

// How often a wait looks up from the decoder to see whether the game is ending.
constexpr int abandonCheckMilliseconds = 20;

// How a Deadline's receive stopped: all bytes came, the time ran out with nothing new, the channel
// is gone, or abandon said the game is ending.
enum class Transfer { done, timedOut, broken, abandoned };
}  // namespace

class ofPictureDecoderClient::Deadline {
 public:
  Deadline(int milliseconds, const std::function<bool()>& abandon)
      : end(Clock::now() + std::chrono::milliseconds(milliseconds)), abandon(abandon) {}

  // Receives into `buffer` until `received` reaches `count`, keeping what came when it stops.
  Transfer receive(ofPictureDecoderChannel& channel, void* buffer, std::size_t count,
                   std::size_t& received) const {
    auto* at = static_cast<char*>(buffer);
    while (received < count) {
      if (abandon()) return Transfer::abandoned;
      // Each step waits at most abandonCheckMilliseconds, so abandon is asked about every 20 ms.
      // When no time is left, the channel is still polled with a wait of 0.
      const int remaining = remainingMilliseconds();
      const long long step = channel.receive(at + received, count - received,
                                             std::min(remaining, abandonCheckMilliseconds));
      if (step < 0) return Transfer::broken;
      // It times out only when a step brings nothing and no time is left. With a Deadline of 0, as
      // in collectLate, it takes whatever bytes are already waiting and stops at the first empty
      // poll.
      if (step == 0 && remaining == 0) return Transfer::timedOut;
      received += static_cast<std::size_t>(step);
    }
    return Transfer::done;
  }

 private:
  int remainingMilliseconds() const {
    // Rounding up counts 0.3 ms left as 1 ms, so a wait does not end early. A time already past
    // gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }

  Clock::time_point end;
  // Only a reference is held, so the function must outlive the Deadline: decode passes the member,
  // collectLate a static.
  const std::function<bool()>& abandon;
};

ofPictureDecoderClient::ofPictureDecoderClient(Starter start, int deadlineMilliseconds,
                                               std::function<bool()> abandon)
    : start(std::move(start)),
      deadlineMilliseconds(deadlineMilliseconds),
      abandon(std::move(abandon)) {}

ofPictureDecoderClient::ofPictureDecoderClient(const std::string& program, int deadlineMilliseconds,
                                               std::function<bool()> abandon)
    : ofPictureDecoderClient([program] { return ofStartPictureDecoder(program); },
                             deadlineMilliseconds, std::move(abandon)) {}

ofPictureDecoderClient::~ofPictureDecoderClient() = default;

ofDecodeOutcome ofPictureDecoderClient::decode(const ofPictureFile& file, const std::string& name,
                                               ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  // Refused before any decoder starts, since the decoder ends the whole exchange on a path over
  // the limit.
  if (name.size() > ofPicturePathLimit) return ofDecodeOutcome::refused;
  // A decoder that ended since the last load (killed from outside, say) is replaced first.
  if (ready.channel && ready.channel->ended()) ready = Decoder{};
  if (!ready.channel) ready.channel = start();
  if (!ready.channel) return ofDecodeOutcome::unavailable;
  if (!send(ready, file, name, maxSide)) {
    // One that died just now, before it read the request, says nothing about the file.
    ready = Decoder{};
    ready.channel = start();
    // A second failure, on a decoder started just for this, means no decoder can be reached.
    if (!ready.channel || !send(ready, file, name, maxSide)) {
      ready = Decoder{};
      return ofDecodeOutcome::unavailable;
    }
  }
  const Deadline deadline(deadlineMilliseconds, abandon);
  const ofDecodeOutcome outcome = receive(ready, deadline, pixels);
  if (outcome == ofDecodeOutcome::late) {
    // The late decoder keeps its channel and progress counters for collectLate. Assigning over
    // late ends any older late decode.
    late = std::exchange(ready, Decoder{});
    late.channel->yieldToGame();
  } else if (outcome == ofDecodeOutcome::abandoned) {
    // Its answer is left half read on the stream, so this decoder cannot take another request.
    ready = Decoder{};
  }
  return outcome;
}

bool ofPictureDecoderClient::load(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  const ofPictureFile file(path);
  if (!file.isOpen()) return false;
  return decode(file, std::filesystem::path(path).filename().string(), pixels, maxSide) ==
         ofDecodeOutcome::decoded;
}

ofDecodeOutcome ofPictureDecoderClient::collectLate(ofPixels& pixels) {
  pixels = ofPixels{};
  if (!late.channel) return ofDecodeOutcome::unavailable;
  // Never abandons, so a late decode can only finish, break or still be late.
  static const std::function<bool()> never = [] { return false; };
  const ofDecodeOutcome outcome = receive(late, Deadline(0, never), pixels);
  // Its priority cannot be raised again: the next picture goes to a new decoder.
  if (outcome != ofDecodeOutcome::late) late = Decoder{};
  return outcome;
}

long long ofPictureDecoderClient::decoderProcess() const {
  return ready.channel ? ready.channel->processId() : -1;
}

long long ofPictureDecoderClient::lateDecoderProcess() const {
  return late.channel ? late.channel->processId() : -1;
}

bool ofPictureDecoderClient::send(Decoder& decoder, const ofPictureFile& file,
                                  const std::string& name, int maxSide) {
  // Resets progress so receive starts with the answer header. maxSide is kept to check the answer
  // against it.
  decoder.maxSide = maxSide;
  decoder.answer = ofPictureAnswer{};
  decoder.answerReceived = 0;
  decoder.pixels.clear();
  decoder.pixelsReceived = 0;
  ofPictureRequest request;
  request.pathLength = static_cast<std::uint32_t>(name.size());
  request.maxSide = maxSide;
  // The request struct's raw bytes, then the name, in the order ofServePictureRequests reads them.
  std::string bytes(reinterpret_cast<const char*>(&request), sizeof request);
  bytes += name;
  return decoder.channel->send(bytes, file);
}

ofDecodeOutcome ofPictureDecoderClient::receive(Decoder& decoder, const Deadline& deadline,
                                                ofPixels& pixels) {
  const auto ended = [&decoder](Transfer transfer) {
    if (transfer == Transfer::timedOut) return ofDecodeOutcome::late;
    if (transfer == Transfer::abandoned) return ofDecodeOutcome::abandoned;
    // The decoder died on the file or ended mid-answer.
    decoder = Decoder{};
    return ofDecodeOutcome::refused;
  };
  try {
    // Skipped when an earlier call already has the whole header, as when collectLate resumes into
    // the pixels.
    if (decoder.answerReceived < sizeof decoder.answer) {
      const Transfer transfer = deadline.receive(*decoder.channel, &decoder.answer,
                                                 sizeof decoder.answer, decoder.answerReceived);
      if (transfer != Transfer::done) return ended(transfer);
      // The decoder ended this answer cleanly with no pixels, so it stays ready for the next
      // picture.
      if (decoder.answer.width == 0) return ofDecodeOutcome::refused;
      // Any other answer that is no picture the game asked for is a decoder gone wrong.
      if (!ofPictureAnswerIsSound(decoder.answer, decoder.maxSide)) {
        decoder = Decoder{};
        return ofDecodeOutcome::refused;
      }
      // The answer's type counts as bytes per pixel here: 100 x 50 with type 3 gives 15000 bytes.
      decoder.pixels.resize(static_cast<std::size_t>(decoder.answer.width) * decoder.answer.height *
                            decoder.answer.type);
    }
    const Transfer transfer = deadline.receive(*decoder.channel, decoder.pixels.data(),
                                               decoder.pixels.size(), decoder.pixelsReceived);
    if (transfer != Transfer::done) return ended(transfer);
  } catch (const std::bad_alloc&) {
    // The answer's pixels are still on their way; only a new decoder starts clean.
    decoder = Decoder{};
    return ofDecodeOutcome::unavailable;
  }
  pixels.data = std::move(decoder.pixels);
  pixels.width = decoder.answer.width;
  pixels.height = decoder.answer.height;
  pixels.type = static_cast<ofImageType>(decoder.answer.type);
  // Leaves the moved-from vector empty. The Decoder stays ready, and send resets its counters for
  // the next picture.
  decoder.pixels = {};
  return ofDecodeOutcome::decoded;
}
