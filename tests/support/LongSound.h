#pragma once
// A long MP3 made of a short one's frames over and over, as long as a user's odd "mew" may be.
#include <filesystem>

// `copies` times the frames of tests/fixtures/robustness/sounds/four-minutes.mp3 (8 kHz mono, 8
// kbit/s, 240 KB): four minutes of sound a copy.
void writeLongSound(const std::filesystem::path& path, int copies);
