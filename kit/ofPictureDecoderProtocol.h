#pragma once
// What the game and its picture decoder program say to each other over one stream, and the limits
// both sides keep. The game sends a request and reads the answer; an answer of width 0 is a
// picture the decoder refused.
#include <cstdint>

#include "ofPixels.h"

// Followed by `pathLength` bytes: on Windows the file's absolute path; on Linux only its name, for
// the formats known by their extension, as the opened file travels with the request.
struct ofPictureRequest {
  std::uint32_t pathLength = 0;
  std::int32_t maxSide = 0;
};

// Followed by width x height x type bytes of pixels, rows top first.
struct ofPictureAnswer {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t type = 0;
};

// Whether an answer that announces pixels (width above 0) describes a picture the game can take:
// a layout it knows, within the `maxSide` it asked for. Any other is a decoder gone wrong.
inline bool ofPictureAnswerIsSound(const ofPictureAnswer& answer, int maxSide) {
  const bool knownLayout = answer.type == OF_IMAGE_GRAYSCALE || answer.type == OF_IMAGE_COLOR ||
                           answer.type == OF_IMAGE_COLOR_ALPHA;
  return answer.width > 0 && answer.height > 0 && knownLayout &&
         ofPictureFits(static_cast<unsigned long>(answer.width),
                       static_cast<unsigned long>(answer.height), maxSide);
}

// Longer paths are refused by both sides.
inline constexpr std::uint32_t ofPicturePathLimit = 4096;

// How long the game waits for one picture: far above what a picture within the budget takes, even
// on a busy machine. A decode that outlasts it goes on in the background, within the limits
// below, and a later load of the unchanged file takes its result.
inline constexpr int ofPictureLoadDeadlineMilliseconds = 3000;
// The decoder's memory: its libraries and a picture at the budget in its widest layouts.
inline constexpr unsigned long long ofPictureDecoderMemoryBytes = 1ULL << 30;
// The processor time one picture may take in the decoder. A busy machine stretches the wall clock,
// not this, so it can be generous: a picture within the budget takes about a second at most, and
// a file that needs more is the file's fault.
inline constexpr int ofPictureDecoderProcessorSeconds = 15;

// The program's file name, beside the game's executable.
inline constexpr const char* ofPictureDecoderProgram = "kittypen-decoder";
