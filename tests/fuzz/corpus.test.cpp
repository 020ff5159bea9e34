// Replays every committed fuzz input, seeds and regressions alike, through its harness, so that
// make test keeps what the fuzzers once found fixed without needing clang or libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Declared but not defined here: the harness this test is built with supplies it, under the same
// name libFuzzer calls, so one harness source serves both the fuzzer and this replay.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
namespace fs = std::filesystem;

// Walks the corpus folder and every subfolder, keeping regular files only. Sorting gives the test
// instances a stable order, since directory iteration order is unspecified.
std::vector<fs::path> corpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(KITTYPEN_FUZZ_CORPUS)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzCorpus : public testing::TestWithParam<fs::path> {};

TEST_P(FuzzCorpus, InputIsHandled) {
  std::ifstream in(GetParam(), std::ios::binary);
  // Reads the whole file as raw bytes. An empty file gives a size of 0, which the harness receives
  // like any other input.
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

// Instance names start with KITTYPEN_FUZZ_HARNESS. Each one is the file's path relative to the
// corpus with every character that is not alphanumeric turned into '_', because test names allow
// no others. For example, "regressions/xbm-not-a-number" becomes "regressions_xbm_not_a_number".
INSTANTIATE_TEST_SUITE_P(KITTYPEN_FUZZ_HARNESS, FuzzCorpus, testing::ValuesIn(corpusFiles()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                           std::string name =
                               fs::relative(info.param, KITTYPEN_FUZZ_CORPUS).string();
                           for (char& c : name) {
                             // The cast keeps bytes above 127 from reaching isalnum as negative
                             // values, which it does not accept.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });
}  // namespace
