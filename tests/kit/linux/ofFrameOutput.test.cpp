// Frames handed to a pipe: a slow reader is waited for and loses nothing, an ending game stops
// waiting and leaves whole frames only, a reader that has gone is told apart from other failures.
#include "ofFrameOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace {
// A pipe of one page that never blocks its writer, as the game writes a pipe.
class OnePagePipe {
 public:
  OnePagePipe() {
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) ADD_FAILURE() << "no pipe";
    fcntl(ends[1], F_SETPIPE_SZ, 1);
  }
  ~OnePagePipe() {
    for (const int end : ends) {
      if (end >= 0) close(end);
    }
  }
  OnePagePipe(const OnePagePipe&) = delete;
  OnePagePipe& operator=(const OnePagePipe&) = delete;

  int writer() const { return ends[1]; }
  std::string readAll() {
    std::string text;
    char part[4096];
    for (ssize_t got = 0; (got = read(ends[0], part, sizeof part)) > 0;) text.append(part, got);
    return text;
  }
  void closeReader() {
    close(ends[0]);
    ends[0] = -1;
  }

 private:
  int ends[2] = {-1, -1};
};

// A frame of the game's shape, told apart by its number: eight lines of "N ".
std::string frame(int number) {
  std::string lines;
  for (int line = 0; line < 8; ++line) lines += std::to_string(number % 9) + " \n";
  return lines;
}

constexpr int manyFrames = 1000;  // several times what the pipe holds

TEST(ofFrameOutput, WaitsForASlowReaderAndLosesNothing) {
  OnePagePipe pipe;
  std::string read;
  int waits = 0;
  ofFrameOutput output(pipe.writer(), [&] {
    ++waits;
    read += pipe.readAll();
    return true;
  });
  std::string written;
  for (int number = 0; number < manyFrames; ++number) {
    output.add(frame(number));
    written += frame(number);
    EXPECT_EQ(output.write(true), 0);
  }
  read += pipe.readAll();
  EXPECT_EQ(read, written);
  EXPECT_GT(waits, 0) << "the pipe never filled";
}

TEST(ofFrameOutput, StopsWaitingWhenTheGameEndsLeavingWholeFrames) {
  OnePagePipe pipe;
  int waits = 0;
  ofFrameOutput output(pipe.writer(), [&] {
    ++waits;
    return false;
  });
  for (int number = 0; number < manyFrames; ++number) {
    output.add(frame(number));
    EXPECT_EQ(output.write(number % 2 == 0), 0);
  }
  output.finish();
  const std::string read = pipe.readAll();
  EXPECT_GT(waits, 0);
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.size() % frame(0).size(), 0u) << "a frame cut short";
  EXPECT_EQ(read.substr(0, frame(0).size() * 2), frame(0) + frame(1));
}

TEST(ofFrameOutput, TellsAGoneReaderFromOtherFailures) {
  std::signal(SIGPIPE, SIG_IGN);
  OnePagePipe pipe;
  pipe.closeReader();
  ofFrameOutput toPipe(pipe.writer(), [] { return true; });
  toPipe.add(frame(1));
  EXPECT_EQ(toPipe.write(true), EPIPE);

  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  ofFrameOutput toFullDisk(full, [] { return true; });
  toFullDisk.add(frame(1));
  EXPECT_EQ(toFullDisk.write(true), ENOSPC);
  close(full);
}
}  // namespace
