// The mew, as the game's real sound device records it.
#include <gmock/gmock.h>

#include <fstream>

#include "Playthrough.h"
#include "WaveRecording.h"

namespace {

class Mew : public Playthrough {
 protected:
  void SetUp() override {
    useData({"kitty.png", "ratty.png", "mew.mp3"});
    std::ofstream(configuration) << WaveRecording::configurationFor(recording);
    std::ofstream(alsaConfiguration) << WaveRecording::alsaConfigurationFor(recording);
  }

  // The game's sound goes to a file instead of the silent device every test gets: OpenAL Soft's
  // on Linux, ALSA's under Wine, which plays the Windows game's sound through ALSA.
  EnvironmentChanges recordSound() const {
    return {{"ALSOFT_DRIVERS", std::nullopt},
            {"ALSOFT_CONF", configuration.string()},
            {"ALSA_CONFIG_PATH", alsaConfiguration.string()}};
  }

  const std::filesystem::path configuration = folder.root() / "alsoft.conf";
  const std::filesystem::path alsaConfiguration = folder.root() / "asound.conf";
  const std::filesystem::path recording = folder.root() / "mew.wav";
};

TEST_F(Mew, IsSilentWhileNoKittyIsHerdedAndSoundsWhileOneIs) {
  start(recordSound());
  // A kitty that started in the pen may be mewing; once it is replaced its mew plays out.
  placeKittiesInRow();
  letFramesPass(1500ms);
  const std::optional<Box> pen = window.snapshot().boundsOf(exactly(penBrown));
  ASSERT_TRUE(pen);
  const Point drop{pen->left + 100, pen->top + 80};
  window.drag({drop}, drop);
  letFramesPass(1s);
  ASSERT_EQ(quitWithEscape(), "exit 0");

  const WaveRecording sound(recording);
  // In tenths of a second: at least half a second of silence with the row standing free, then
  // the mew in every tenth from the drop until the game ends. On its way out the game stops the
  // mew a moment before it closes the device.
  const std::string tenths = sound.shape(sound.rate() / 10, 1000);
  EXPECT_THAT(tenths, ::testing::MatchesRegex(R"(.*\.{5,}~?#{5,}~?\.{0,3})"));
  EXPECT_GT(sound.energy(WaveRecording::right), 2 * sound.energy(WaveRecording::left))
      << "the mew should sound right of centre";
}

}  // namespace
