// Damaged pictures in many formats, made at test time from the game's own kitty by ImageMagick,
// then cut short or with bytes changed from a fixed seed. Some make the picture library crash or
// misbehave; wherever that happens, it must end as a failed load and the game must run on, at
// start-up and when the file changes under a drag.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "FileContents.h"
#include "GameRun.h"
#include "SourceTree.h"

namespace fs = std::filesystem;

namespace {
constexpr int cutsPerFormat = 6;
constexpr int changedCopiesPerFormat = 6;

// The kitty in `format`, spoiled every way this test spoils it, the same bytes in every run.
std::vector<std::string> damagedKitties(const std::string& format, const fs::path& folder) {
  const fs::path picture = folder / ("kitty." + format);
  const std::string make =
      "/usr/bin/convert " + (sourceTree() / "data/kitty.png").string() + " " + picture.string();
  if (std::system(make.c_str()) != 0) return {};
  const std::string whole = readFile(picture);
  if (whole.size() < 16) return {};
  std::mt19937 generator(static_cast<unsigned>(std::hash<std::string>{}(format)&0xffff));
  std::vector<std::string> damaged;
  damaged.reserve(cutsPerFormat + changedCopiesPerFormat);
  for (int i = 0; i < cutsPerFormat; ++i) {
    damaged.push_back(whole.substr(0, 8 + generator() % (whole.size() - 8)));
  }
  for (int i = 0; i < changedCopiesPerFormat; ++i) {
    std::string changed = whole;
    for (int change = 1 + generator() % 8; change > 0; --change) {
      changed[generator() % changed.size()] = static_cast<char>(generator() & 0xff);
    }
    damaged.push_back(changed);
  }
  return damaged;
}

// Swapped in whole, so that no load meets a half-written file.
void replaceAtomically(const fs::path& target, const std::string& bytes) {
  const fs::path staging = target.string() + ".new";
  writeFile(staging, bytes);
  fs::rename(staging, target);
}

class GameWithDamagedPicture : public testing::TestWithParam<std::string> {};

TEST_P(GameWithDamagedPicture, StartsAndRunsOnThroughEveryLoad) {
  DataFolder data;
  const std::vector<std::string> kitties = damagedKitties(GetParam(), data.root());
  ASSERT_EQ(kitties.size(), static_cast<std::size_t>(cutsPerFormat + changedCopiesPerFormat))
      << "ImageMagick could not write " << GetParam();
  replaceAtomically(data.data("kitty.png"), kitties[0]);
  replaceAtomically(data.data("ratty.png"), kitties[cutsPerFormat]);

  GameRun game({.workingDirectory = data.root()});
  ASSERT_TRUE(game.waitForWindow()) << game.standardError();
  ASSERT_EQ(game.waitForFrames(5), 5);
  // Each motion of a drag loads the kitty again.
  for (std::size_t i = 1; i < kitties.size(); ++i) {
    replaceAtomically(data.data("kitty.png"), kitties[i]);
    game.drag(3);
    ASSERT_EQ(game.waitForFrames(3), 3) << "damaged copy " << i;
  }
  ASSERT_TRUE(game.running());
  EXPECT_TRUE(game.closesWithStatusZero());
  EXPECT_TRUE(isCountOutput(game.standardOutput(), 0));
  EXPECT_EQ(game.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(EachFormat, GameWithDamagedPicture,
                         testing::Values("psd", "tiff", "bmp", "gif", "jpg", "png", "tga", "pcx",
                                         "webp", "jp2", "ico", "sgi", "ppm", "xpm", "dds", "exr"),
                         [](const auto& info) { return info.param; });
}  // namespace
