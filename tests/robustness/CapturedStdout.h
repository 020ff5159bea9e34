#pragma once
// Standard output, which the kit's log writes to, captured into a file for one test.
#include <unistd.h>

#include <cstdio>
#include <string>

class CapturedStdout {
 public:
  CapturedStdout() : file(std::tmpfile()) {
    std::fflush(stdout);
    saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);
  }
  ~CapturedStdout() {
    restore();
    std::fclose(file);
  }
  std::string text() {
    restore();
    std::string result;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) result += static_cast<char>(c);
    return result;
  }

 private:
  void restore() {
    if (saved < 0) return;
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    saved = -1;
  }
  std::FILE* file;
  int saved = -1;
};
