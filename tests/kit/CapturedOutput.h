#pragma once
// Catches what is written to standard output or standard error while it lives, at the file
// descriptor, so lines printed by C libraries are caught along with our own.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

class CapturedOutput {
 public:
  explicit CapturedOutput(int descriptor) : descriptor(descriptor) {
    flushAll();
    sink = std::tmpfile();
    saved = dup(descriptor);
    dup2(fileno(sink), descriptor);
  }
  ~CapturedOutput() { restore(); }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Stops catching and returns everything written since the start.
  std::string text() {
    restore();
    return caught;
  }

 private:
  static void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
  }

  void restore() {
    if (!sink) return;
    flushAll();
    dup2(saved, descriptor);
    close(saved);
    std::rewind(sink);
    for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) caught += static_cast<char>(c);
    std::fclose(sink);
    sink = nullptr;
  }

  int descriptor;
  int saved = -1;
  std::FILE* sink = nullptr;
  std::string caught;
};
