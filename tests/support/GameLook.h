#pragma once
// What the game's frames are made of, and how the tests read the count box back.
#include <optional>

#include "Snapshot.h"
#include "WindowSize.h"

inline constexpr Rgb backgroundGrey{200, 200, 200};
inline constexpr Rgb penBrown{150, 80, 50};
inline constexpr Rgb countBoxColour{40, 40, 0};
inline constexpr Rgb textWhite{255, 255, 255};
inline constexpr Rgb kittyBlack{0, 0, 0};
// The rat drawn without its picture.
inline constexpr Rgb plainRatGrey{150, 150, 150};
inline constexpr Box countBox{5, 5, 225, 55};
// The text is drawn from (30, 30): 24 characters of 8 columns, cells on rows 19 to 32.
inline constexpr Box countTextCells{30, 19, 222, 33};

inline constexpr int penWidth = 300;
inline constexpr int penHeight = 250;
inline constexpr int kittySize = 100;

// The number N in the box's "You have N left to herd!", read from the white ink, which must match
// that text in the kit's font exactly. nullopt when no N from 0 to 8 matches.
std::optional<int> readCountBox(const Snapshot& snapshot);
