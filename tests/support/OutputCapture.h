#pragma once
// Collects what the code under test writes to a standard stream. It works on the file descriptor,
// so printf, the kit's log and anything a library prints are all caught.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

class OutputCapture {
 public:
  explicit OutputCapture(int descriptor = STDOUT_FILENO) : descriptor(descriptor) {
    std::fflush(nullptr);
    file = std::tmpfile();
    saved = dup(descriptor);
    dup2(fileno(file), descriptor);
  }
  ~OutputCapture() {
    restore();
    std::fclose(file);
  }
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Puts the stream back and returns everything written since the capture began.
  std::string finish() {
    restore();
    std::string text;
    std::rewind(file);
    for (int character = std::fgetc(file); character != EOF; character = std::fgetc(file)) {
      text += static_cast<char>(character);
    }
    return text;
  }

 private:
  void restore() {
    if (saved < 0) return;
    std::cout.flush();
    std::fflush(nullptr);
    dup2(saved, descriptor);
    close(saved);
    saved = -1;
  }

  int descriptor;
  int saved = -1;
  std::FILE* file = nullptr;
};
