#include "ofPictureLoader.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace {
// Closes the descriptor it holds unless released.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path)
      : descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int get() const { return descriptor; }
  int release() { return std::exchange(descriptor, -1); }

 private:
  int descriptor;
};

timespec fileClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}
}  // namespace

ofPictureLoader::ofPictureLoader(std::string program, int deadlineMilliseconds,
                                 std::function<bool()> abandon)
    : client(std::move(program), deadlineMilliseconds, std::move(abandon)) {}

ofPictureLoader::~ofPictureLoader() { forgetLateLoad(); }

bool ofPictureLoader::load(const std::string& path, ofPixels& pixels, int maxSide) {
  pixels = ofPixels{};
  collectLateLoad();
  // A named pipe or a device under a picture's name would block: opened without waiting, and
  // refused unless it is a regular file.
  OpenFile file(path);
  if (file.get() < 0) return false;
  ofFileReading reading;
  reading.readAt = fileClockNow();
  const auto identity = ofIdentifyFile(file.get());
  if (!identity) return false;
  reading.identity = *identity;
  if (const auto remembered = cache.recall(path, maxSide, file.get(), reading, pixels)) {
    return *remembered;
  }
  // Still being decoded, at whatever side limit: waiting again would only cost the game another
  // deadline.
  if (lateLoad && lateLoad->path == path && lateLoad->reading.identity == reading.identity) {
    return false;
  }
  if (ofChangedTooRecently(reading.identity, reading.readAt)) {
    reading.digest = ofDigestFile(file.get());
  }
  const ofDecodeOutcome outcome =
      client.decode(file.get(), std::filesystem::path(path).filename().string(), pixels, maxSide);
  if (outcome == ofDecodeOutcome::late) {
    // The client gave up any older late decode for this one.
    forgetLateLoad();
    lateLoad = LateLoad{path, maxSide, reading, file.release()};
  } else {
    rememberIfUnchanged(path, maxSide, file.get(), reading, pixels, outcome);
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
  forgetLateLoad();
}

void ofPictureLoader::forgetLateLoad() {
  if (lateLoad && lateLoad->file >= 0) close(lateLoad->file);
  lateLoad.reset();
}

// Only a result the file caused, of the file as it stayed all through its decoding.
void ofPictureLoader::rememberIfUnchanged(const std::string& path, int maxSide, int file,
                                          const ofFileReading& reading, const ofPixels& pixels,
                                          ofDecodeOutcome outcome) {
  if (outcome != ofDecodeOutcome::decoded && outcome != ofDecodeOutcome::refused) return;
  const auto after = ofIdentifyFile(file);
  if (!after || !(*after == reading.identity)) return;
  if (reading.digest && ofDigestFile(file) != reading.digest) return;
  cache.remember(path, maxSide, reading, pixels, outcome == ofDecodeOutcome::decoded);
}
