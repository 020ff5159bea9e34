// Writes a picture the decoder cannot finish within its deadline, for the start-up figures:
//   kittypen-slow-picture PATH [EMPTY_SCANS]   (40,000 scans by default)
#include <cstdio>
#include <exception>
#include <string>

#include "SlowPicture.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kittypen-slow-picture PATH [EMPTY_SCANS]\n");
    return 2;
  }
  try {
    writeSlowPicture(argv[1], argc == 3 ? std::stoi(argv[2]) : 40000);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kittypen-slow-picture: %s\n", error.what());
    return 1;
  }
  return 0;
}
