#pragma once
// A small, valid picture that takes the decoder long to read: a greyscale progressive JPEG whose
// every scan after the first is empty, each one still walking all of the picture's blocks. Its
// decoding time grows with the number of scans, its file by 12 bytes a scan.
#include <filesystem>

// 1024 x 1024, mid grey once decoded. Some 40,000 scans outlast the decoder's deadline on any
// machine the game runs on.
void writeSlowPicture(const std::filesystem::path& path, int emptyScans);
