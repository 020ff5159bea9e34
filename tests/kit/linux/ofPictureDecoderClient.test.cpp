// The game's side of the picture decoder program: whatever the decoder does (crash, hang, talk
// nonsense, vanish), a load ends as a failed load within the deadline, and the next load gets a
// working decoder again.
#include "ofPictureDecoderClient.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "FakeDecoders.h"
#include "SlowPicture.h"
#include "SourceTree.h"

namespace fs = std::filesystem;

// Test printer hook, so failing expectations print outcomes by name instead of as numbers. The
// array is indexed by the enum's value, so its order has to follow the enum's.
void PrintTo(ofDecodeOutcome outcome, std::ostream* out) {
  static const char* const names[] = {"decoded", "refused", "late", "abandoned", "unavailable"};
  *out << names[static_cast<int>(outcome)];
}

namespace {
// The timing checks below allow two seconds, four times this deadline.
constexpr int deadlineMilliseconds = 500;

// Signal 0 only asks whether the id can be signalled. A zombie not yet reaped still passes, which
// is why processEnded below reads the state instead.
bool processExists(pid_t process) { return kill(process, 0) == 0; }

ofDecodeOutcome decodeFixture(ofPictureDecoderClient& client, const std::string& fixture,
                              ofPixels& pixels) {
  // Every decode here uses a side limit of 16.
  return client.decode(ofPictureFile(imageFixture(fixture)), fixture, pixels, 16);
}

// A crash, an early exit or a broken answer is the file's doing, and the decoder is not kept; one
// that outlasts the deadline goes on with its decode apart from the next picture's decoder.
TEST(FakeDecoder, AnyMisbehaviourFailsTheLoadWithinTheDeadline) {
  // Each fake answers with three 4-byte little-endian numbers (width, height, type), then pixel
  // bytes. "exec sleep 60" keeps the answer open, so the outcome comes from the content, not from
  // the pipe closing. Type 2 is expected to be refused. Type 1 at 2 by 2 is expected to need more
  // than the two bytes "ab", so the load waits out the deadline and ends late.
  const struct {
    const char* name;
    const char* body;
    ofDecodeOutcome outcome;
  } cases[] = {
      {"crashes", "kill -SEGV $$", ofDecodeOutcome::refused},
      {"exits", "exit 0", ofDecodeOutcome::refused},
      // Width 2^31-1, height 1, type 4: far over any budget.
      {"claims a giant picture",
       "printf '\\377\\377\\377\\177\\1\\0\\0\\0\\4\\0\\0\\0'; exec sleep 60",
       ofDecodeOutcome::refused},
      {"has an unknown layout", "printf '\\1\\0\\0\\0\\1\\0\\0\\0\\2\\0\\0\\0ab'; exec sleep 60",
       ofDecodeOutcome::refused},
      {"hangs", "exec sleep 60", ofDecodeOutcome::late},
      {"sends too few pixels", "printf '\\2\\0\\0\\0\\2\\0\\0\\0\\1\\0\\0\\0ab'; exec sleep 60",
       ofDecodeOutcome::late},
  };
  for (const auto& c : cases) {
    FakeDecoders fakes;
    ofPictureDecoderClient client(fakes.script("decoder", c.body), deadlineMilliseconds);
    ofPixels pixels;
    // A nonzero width going in shows the client clears the pixels on failure, rather than leaving
    // them as they were.
    pixels.width = 7;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(decodeFixture(client, "rgb24.png", pixels), c.outcome) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.name;
    EXPECT_TRUE(pixels.empty()) << c.name;
    EXPECT_EQ(pixels.width, 0) << c.name;
    // Refused and late loads alike leave no current decoder. Only a late one leaves a background
    // decode pending.
    EXPECT_EQ(client.decoderProcess(), -1) << c.name << ": a broken or busy decoder takes no more";
    EXPECT_EQ(client.lateDecodePending(), c.outcome == ofDecodeOutcome::late) << c.name;
  }
}

TEST(FakeDecoder, ALateDecodeFinishesInTheBackground) {
  FakeDecoders fakes;
  // A 100 ms deadline makes the load go late quickly. The gated fake later answers with a single
  // pixel of 7, which is checked below.
  ofPictureDecoderClient client(fakes.gated("decoder", 7), 100);
  ofPixels pixels;
  ASSERT_EQ(decodeFixture(client, "rgb24.png", pixels), ofDecodeOutcome::late);
  const auto decoder = static_cast<pid_t>(client.lateDecoderProcess());
  // The test expects the late decoder's niceness to be 10.
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(decoder)), 10) << "a late decode yields";
  EXPECT_EQ(client.collectLate(pixels), ofDecodeOutcome::late);
  fakes.openGate();
  ofDecodeOutcome outcome = ofDecodeOutcome::late;
  // Polls every 10 ms for up to 3000 tries, about 30 seconds, until the background result arrives.
  for (int tries = 0; tries < 3000 && outcome == ofDecodeOutcome::late; ++tries) {
    usleep(10000);
    outcome = client.collectLate(pixels);
  }
  ASSERT_EQ(outcome, ofDecodeOutcome::decoded);
  EXPECT_EQ(pixels.data, std::vector<unsigned char>{7});
  EXPECT_FALSE(client.lateDecodePending());
  EXPECT_FALSE(processExists(decoder)) << "a decoder demoted to the background is kept";
  // One request means the collected pixels are the original decode's result, not a fresh decode.
  EXPECT_EQ(fakes.requests(), 1);
}

TEST(FakeDecoder, ANewerLateDecodeEndsTheOlder) {
  FakeDecoders fakes;
  ofPictureDecoderClient client(fakes.script("decoder", "exec sleep 60"), 100);
  ofPixels pixels;
  ASSERT_EQ(decodeFixture(client, "rgb24.png", pixels), ofDecodeOutcome::late);
  const auto older = static_cast<pid_t>(client.lateDecoderProcess());
  // A second late load while the first is still pending. The test expects a new process and the
  // older one killed.
  ASSERT_EQ(decodeFixture(client, "grey8.png", pixels), ofDecodeOutcome::late);
  EXPECT_NE(client.lateDecoderProcess(), older);
  EXPECT_FALSE(processExists(older)) << "two late decodes at once";
  EXPECT_EQ(fakes.requests(), 2);
}

// Whether the process is gone: ended, or ended and not yet reaped by whoever inherited it.
bool processEnded(pid_t process) {
  // The first three fields of the stat file are the id, the name in parentheses and a state
  // letter. If the file can't be read the process is fully gone; state "Z" means it has ended but
  // is unreaped.
  std::ifstream status("/proc/" + std::to_string(process) + "/stat");
  std::string pid;
  std::string name;
  std::string state;
  return !(status >> pid >> name >> state) || state == "Z";
}

bool waitUntilEnded(pid_t process) {
  // Up to 1000 tries of 10 ms, about ten seconds.
  for (int tries = 0; tries < 1000 && !processEnded(process); ++tries) usleep(10000);
  return processEnded(process);
}

TEST(FakeDecoder, ALoadTheGameNoLongerWantsEndsAtOnce) {
  FakeDecoders fakes;
  // The third argument is called repeatedly. This counter makes it return true from its fourth
  // call on, so a 60-second deadline still ends abandoned well inside 30 seconds.
  ofPictureDecoderClient client(fakes.script("decoder", "exec sleep 60"), 60000,
                                [asked = 0]() mutable { return ++asked > 3; });
  ofPixels pixels;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(decodeFixture(client, "rgb24.png", pixels), ofDecodeOutcome::abandoned);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(client.decoderProcess(), -1);
  EXPECT_FALSE(client.lateDecodePending());
}

TEST(FakeDecoder, WhatADecoderStartedEndsWithIt) {
  FakeDecoders fakes;
  const fs::path helperId = fakes.path() / "helper.pid";
  pid_t helper = 0;
  {
    ofPictureDecoderClient client(
        fakes.script("decoder", "sleep 60 & echo $! >" + helperId.string() + "; exec sleep 60"),
        deadlineMilliseconds);
    ofPixels pixels;
    EXPECT_EQ(decodeFixture(client, "rgb24.png", pixels), ofDecodeOutcome::late);
  }
  ASSERT_TRUE(std::ifstream(helperId) >> helper);
  EXPECT_TRUE(waitUntilEnded(helper)) << "the decoder's own child was left running";
  // Cleanup in case the helper survived the failed check.
  kill(helper, SIGKILL);
}

TEST(FakeDecoder, AMissingProgramFailsEveryLoadSilently) {
  FakeDecoders fakes;
  // No program at this path. Both loads are expected to report unavailable, not to fail in any
  // other way.
  ofPictureDecoderClient client((fakes.path() / "absent").string(), deadlineMilliseconds);
  ofPixels pixels;
  EXPECT_EQ(decodeFixture(client, "rgb24.png", pixels), ofDecodeOutcome::unavailable);
  EXPECT_EQ(decodeFixture(client, "rgb24.png", pixels), ofDecodeOutcome::unavailable);
  EXPECT_TRUE(pixels.empty());
}

TEST(ofPictureDecoderClient, KeepsOneDecoderAndReplacesOneThatDied) {
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
  const auto first = static_cast<pid_t>(client.decoderProcess());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(client.load(imageFixture("grey8.png"), pixels, 16));
  // The same id across two loads shows the decoder is kept between loads.
  EXPECT_EQ(client.decoderProcess(), first);
  EXPECT_EQ(pixels.type, OF_IMAGE_GRAYSCALE);

  // Killed between loads, as an out-of-memory killer might.
  kill(first, SIGKILL);
  // Gives the kill time to land before the next load finds the decoder gone.
  usleep(100000);
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
  // rgb24.png is 3 pixels wide, so this shows a real decode by the replacement.
  EXPECT_EQ(pixels.width, 3);
  EXPECT_NE(client.decoderProcess(), first);
}

// A line of /proc/<process>/limits, such as "Max address space".
std::string limitOf(pid_t process, const std::string& name) {
  std::ifstream limits("/proc/" + std::to_string(process) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (line.starts_with(name)) return line;
  }
  // An empty string fails every regex below, as does a missing process or limit.
  return "";
}

TEST(ofPictureDecoderClient, TheDecoderRunsWithinLimitsOfMemoryAndProcessorTime) {
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
  const auto decoder = static_cast<pid_t>(client.decoderProcess());
  // 1073741824 bytes is 1 GiB, as both the soft and the hard limit.
  EXPECT_THAT(limitOf(decoder, "Max address space"),
              testing::MatchesRegex("Max address space +1073741824 +1073741824 +bytes *"));
  EXPECT_THAT(limitOf(decoder, "Max cpu time"), testing::MatchesRegex("Max cpu time +[0-9]+ .*"));
  // A core size of 0, soft and hard, means a crashing decoder leaves no core file.
  EXPECT_THAT(limitOf(decoder, "Max core file size"),
              testing::MatchesRegex("Max core file size +0 +0 .*"));
}

TEST(ofPictureDecoderClient, EndsItsDecoderWhenItEnds) {
  pid_t decoder = -1;
  {
    ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
    ofPixels pixels;
    ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
    decoder = static_cast<pid_t>(client.decoderProcess());
  }
  // The client's destructor ran at the end of the block above, and the decoder must be gone,
  // reaped included, by then.
  EXPECT_FALSE(processExists(decoder));
}

// The game killed while its decoder works on a slow picture: the decoder goes at once, not when
// its processor time runs out.
TEST(ofPictureDecoderClient, TheDecoderDiesWithTheGame) {
  const fs::path picture =
      fs::temp_directory_path() / ("kittypen-slow-" + std::to_string(getpid()) + ".jpg");
  writeSlowPicture(picture, 40000);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  // The child plays the game: it loads once to start a decoder, reports that decoder's id through
  // the pipe, then blocks on the slow picture until killed.
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    ofPictureDecoderClient client(ofPictureDecoderPath(), 60000);
    ofPixels pixels;
    client.load(imageFixture("rgb24.png"), pixels, 16);
    const auto decoder = static_cast<pid_t>(client.decoderProcess());
    (void)!write(report[1], &decoder, sizeof decoder);
    client.load(picture.string(), pixels, 4096);
    _exit(0);
  }
  close(report[1]);
  pid_t decoder = -1;
  ASSERT_EQ(read(report[0], &decoder, sizeof decoder), static_cast<ssize_t>(sizeof decoder));
  close(report[0]);
  // Until the decoder is well into the slow picture: its first 8 KB come with its headers.
  const auto readBytes = [decoder] {
    // The first line of /proc/<id>/io is "rchar: N", the bytes read so far. Waiting for 32768 puts
    // the decoder past the headers.
    std::ifstream io("/proc/" + std::to_string(decoder) + "/io");
    std::string field;
    long long bytes = 0;
    io >> field >> bytes;
    return bytes;
  };
  for (int tries = 0; tries < 1000 && readBytes() < 32768; ++tries) usleep(10000);
  // SIGKILL lets the game run no code, so only arrangements made before the kill can end the
  // decoder.
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  fs::remove(picture);
  // A decoder that outlived the game would run on for seconds of processor time.
  for (int tries = 0; tries < 100 && !processEnded(decoder); ++tries) usleep(10000);
  EXPECT_TRUE(processEnded(decoder)) << "the decoder outlived the game";
  kill(decoder, SIGKILL);
}

TEST(ofPictureDecoderClient, ReadsRelativePathsFromTheCallersCurrentFolder) {
  const fs::path before = fs::current_path();
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));  // started here
  // Moves into the fixtures folder after the decoder has started elsewhere. The relative name is
  // expected to resolve against this new folder.
  fs::current_path(fs::path(imageFixture("rgb24.png")).parent_path());
  EXPECT_TRUE(client.load("grey8.png", pixels, 16));
  // Restores the folder so later tests in this binary are not affected.
  fs::current_path(before);
}
}  // namespace
