#include "ofPictureLoader.h"

#include <filesystem>
#include <utility>

ofPictureLoader::ofPictureLoader(ofPictureDecoderClient::Starter start, int deadlineMilliseconds,
                                 std::function<bool()> abandon)
    : client(std::move(start), deadlineMilliseconds, std::move(abandon)) {}

ofPictureLoader::ofPictureLoader(const std::string& program, int deadlineMilliseconds,
                                 std::function<bool()> abandon)
    : client(program, deadlineMilliseconds, std::move(abandon)) {}

bool ofPictureLoader::load(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  collectLateLoad();
  ofPictureFile file(path);
  ofFileReading reading;
  reading.readAt = ofFileClockNow();
  // A named pipe or a device under a picture's name is no picture.
  const auto identity = file.identity();
  if (!identity) return false;
  reading.identity = *identity;
  if (const auto remembered = cache.recall(path, maxSide, file, reading, pixels)) {
    return *remembered;
  }
  // Still being decoded, at whatever side limit: waiting again would only cost the game another
  // deadline.
  if (lateLoad && lateLoad->path == path && lateLoad->reading.identity == reading.identity) {
    return false;
  }
  if (ofChangedTooRecently(reading.identity, reading.readAt)) reading.digest = ofDigestFile(file);
  const ofDecodeOutcome outcome =
      client.decode(file, std::filesystem::path(path).filename().string(), pixels, maxSide);
  if (outcome == ofDecodeOutcome::late) {
    // The client gave up any older late decode for this one.
    lateLoad = LateLoad{path, maxSide, reading, std::move(file)};
  } else {
    rememberIfUnchanged(path, maxSide, file, reading, pixels, outcome);
  }
  return outcome == ofDecodeOutcome::decoded;
}

void ofPictureLoader::collectLateLoad() {
  if (!lateLoad) return;
  ofPixels pixels;
  const ofDecodeOutcome outcome = client.collectLate(pixels);
  if (outcome == ofDecodeOutcome::late) return;
  rememberIfUnchanged(lateLoad->path, lateLoad->maxSide, lateLoad->file, lateLoad->reading, pixels,
                      outcome);
  lateLoad.reset();
}

// Only a result the file caused, of the file as it stayed all through its decoding.
void ofPictureLoader::rememberIfUnchanged(const std::string& path, int maxSide,
                                          const ofPictureFile& file, const ofFileReading& reading,
                                          const ofPixels& pixels, ofDecodeOutcome outcome) {
  if (outcome != ofDecodeOutcome::decoded && outcome != ofDecodeOutcome::refused) return;
  const auto after = file.identity();
  if (!after || !(*after == reading.identity)) return;
  if (reading.digest && ofDigestFile(file) != reading.digest) return;
  cache.remember(path, maxSide, reading, pixels, outcome == ofDecodeOutcome::decoded);
}
