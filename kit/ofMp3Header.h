#pragma once
// Whether a file holds MP3 audio, from its first bytes: decoders are lenient and would take other
// audio (WAV, Ogg) or find "frames" in noise.
#include <cstddef>
#include <string>

// True when the file's audio begins with a layer III frame, right after any ID3v2 tags.
bool ofStartsWithMp3Frame(const std::string& path);
// The same for a file's bytes in memory.
bool ofStartsWithMp3Frame(const unsigned char* bytes, std::size_t size);
