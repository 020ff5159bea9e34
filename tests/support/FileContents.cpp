/*
 * Reads and writes whole files in binary mode, so the bytes pass unchanged; writing truncates
 * earlier contents.
 */
#include "FileContents.h"

#include <fstream>
#include <sstream>

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
