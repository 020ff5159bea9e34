// The game with its picture decoder lost in packaging, or with one that hangs on the first request
// or crashes on it: the game starts, keeps drawing, draws empty pictures and ends as ever. A
// decoder that fails on a file costs the game that file once, not again at each load of the same
// unchanged file (one a kitty, at start-up and at every drag motion): a hanging one, the load's
// deadline once a file; a crashing one, one request a file.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "DataFolder.h"
#include "GameCopy.h"
#include "GameLook.h"
#include "GameRun.h"

using namespace std::chrono_literals;

namespace {
// The picture files the game loads: kitty.png, for every kitty, and ratty.png.
constexpr int pictureFiles = 2;

enum class Decoder { missing, hangs, crashes };

void PrintTo(Decoder decoder, std::ostream* out) {
  *out << (decoder == Decoder::missing ? "missing"
           : decoder == Decoder::hangs ? "hangs"
                                       : "crashes");
}

class GameWithBrokenPictureDecoder : public testing::TestWithParam<Decoder> {};

TEST_P(GameWithBrokenPictureDecoder, DrawsEmptyPicturesAndFailsEachUnchangedFileOnce) {
  DataFolder data;
  GameCopy copy;
  if (GetParam() == Decoder::hangs) copy.placeDecoder(StandInDecoder::hangs);
  if (GetParam() == Decoder::crashes) copy.placeDecoder(StandInDecoder::crashes);
  GameRun game({.workingDirectory = data.root(), .environment = copy.environment()});
  ASSERT_TRUE(game.waitForWindow(30s)) << game.standardError();
  // The rat and eight kitties load their pictures at start-up: 27 s if each load waited out the
  // deadline, 6 s if each file did once.
  EXPECT_EQ(game.waitForFrames(10, 15s), 10) << "start-up waited on the decoder more than once";
  // However long start-up took, the drag finds the game drawing.
  ASSERT_EQ(game.waitForFrames(10), 10);
  // Each drag motion makes a new kitty, which loads the unchanged kitty.png again.
  game.drag(20);
  EXPECT_EQ(game.waitForFrames(10, 15s), 10) << "a drag waited on the decoder again";
  EXPECT_LE(copy.decoderRequests(), pictureFiles) << "the decoder was asked again";
  // A kitty without its picture is an opaque black square; the kitty drawing has no black.
  EXPECT_GE(game.snapshot().count(exactly(kittyBlack)), kittySize * kittySize)
      << "no kitty was drawn as an empty picture";
  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_TRUE(isCountOutput(game.standardOutput(), 0));
  EXPECT_EQ(game.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(MissingHangingOrCrashing, GameWithBrokenPictureDecoder,
                         testing::Values(Decoder::missing, Decoder::hangs, Decoder::crashes),
                         [](const auto& info) { return testing::PrintToString(info.param); });
}  // namespace
