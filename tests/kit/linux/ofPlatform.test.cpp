// The Linux platform's window-side services: the window carries the program's class and the
// kitty as its icon, for a desktop to match it to its launcher; Escape or a window manager's
// close that arrive while the kit waits on something long (a picture being decoded) end the game,
// and nothing else does.
#include "ofPlatform.h"

#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "GlContext.h"
#include "TemporaryFolder.h"
#include "WindowEvents.h"
#include "WindowProperties.h"
#include "WorkingDirectory.h"
#include "ofEndDuringWait.h"

namespace {
TEST(ofPlatformNameWindow, GivesTheWindowTheProgramsClassAndTheKittyAsItsIcon) {
  // The icon is the program's own: a working folder without data files does not matter.
  const TemporaryFolder empty("no-data");
  WorkingDirectory inside{empty.path()};
  ensureGlContext();
  ofPlatformNameWindow("kittypen");
  EXPECT_EQ(glWindowClass(), "kittypen.kittypen");
  const std::vector<WindowIcon> icons = glWindowIcons();
  std::vector<long> sides;
  for (const WindowIcon& icon : icons) {
    EXPECT_EQ(icon.width, icon.height);
    // The kitty fills a good part of its square, and not all of it.
    EXPECT_GT(icon.opaquePixels, icon.width * icon.height / 5) << icon.width;
    EXPECT_LT(icon.opaquePixels, icon.width * icon.height) << icon.width;
    sides.push_back(icon.width);
  }
  EXPECT_THAT(sides, ::testing::ElementsAre(16, 32, 64, 128));
}

class EndDuringWait : public testing::TestWithParam<bool> {};

TEST_P(EndDuringWait, IsEscapeOrCloseAndNothingElse) {
  ensureGlContext();
  sendKeyPressToGlWindow(XK_space);
  EXPECT_FALSE(ofEndRequestedDuringWait());
  EXPECT_FALSE(ofPlatformEndRequested());
  if (GetParam()) {
    sendKeyPressToGlWindow(XK_Escape);
  } else {
    sendCloseToGlWindow();
  }
  // The server hands the event over on its own time.
  bool ending = false;
  for (int tries = 0; tries < 500 && !ending; ++tries) {
    ending = ofEndRequestedDuringWait();
    if (!ending) usleep(10000);
  }
  EXPECT_TRUE(ending);
  EXPECT_TRUE(ofPlatformEndRequested()) << "the frame loop would not end the game";
}

INSTANTIATE_TEST_SUITE_P(EscapeOrClose, EndDuringWait, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "escape" : "close");
});
}  // namespace
