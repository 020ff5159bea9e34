#pragma once
// What the game and its picture decoder program say to each other over one stream socket. The
// game sends a request and reads the answer; an answer of width 0 is a failed load.
#include <cstdint>

#include "ofPixels.h"

// Followed by `pathLength` bytes of an absolute path.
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

// The program's file name, beside the game's executable.
inline constexpr const char* ofPictureDecoderProgram = "kittypen-decoder";
