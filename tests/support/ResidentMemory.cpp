/*
 * Reads VmRSS from /proc/<pid>/status.
 */
#include "ResidentMemory.h"

#include <fstream>
#include <string>

long residentKilobytes(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // stol skips the spaces after the label and stops before "kB".
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}
