#pragma once
// Standard output as the frame loop hands it over: the lines printed during a frame reach the
// descriptor whole or not at all. A reader that is slow is waited for, but the wait gives way to
// the game's ending; a write that fails part-way (a full disk) keeps the rest of its frame and
// writes it first once there is room again, and frames that could not be written at all are
// dropped whole, so whoever reads the output finds whole lines of whole frames, always.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

class ofFrameOutput {
 public:
  // `waitForRoom` is called when the descriptor cannot take more without blocking; it returns true
  // once it can, false when the game should end instead.
  ofFrameOutput(int descriptor, std::function<bool()> waitForRoom);

  // Appends to the frame being printed.
  void add(std::string_view text);
  // Ends the frame being printed and writes what is waiting, in order: waiting for room while
  // `mayWait`, only what goes at once otherwise. Returns 0, or the error of a failed write (EPIPE
  // for a reader that has gone, whose frames are dropped).
  int write(bool mayWait);
  // The last word: what goes at once is written, and a frame a failed write left cut short at the
  // end of a file is cut off it, so the file ends after a whole frame.
  void finish();

 private:
  int descriptor;
  std::function<bool()> waitForRoom;
  std::string printing;
  std::deque<std::string> frames;
  // How much of the first frame is already out, and where that frame began in the file when a
  // failed write left it cut short (-1 when it did not or the descriptor is no file).
  std::size_t writtenOfFirst = 0;
  long long cutFrameStart = -1;
};
