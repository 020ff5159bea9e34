// The Linux platform's window-side services: the window carries the program's class and the
// kitty as its icon, for a desktop to match it to its launcher; Escape or a window manager's
// close that arrive while the kit waits on something long (a picture being decoded) end the game,
// and nothing else does.
#include "ofPlatform.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "DataFolder.h"
#include "GlContext.h"
#include "WindowEvents.h"
#include "WindowProperties.h"
#include "ofEndDuringWait.h"

namespace {
TEST(ofPlatformNameWindow, GivesTheWindowTheProgramsClassAndTheKittyAsItsIcon) {
  DataFolder data;
  WorkingDirectory inside{data.root()};
  ensureGlContext();
  ofPlatformNameWindow("kittypen");
  EXPECT_EQ(glWindowClass(), "kittypen.kittypen");
  EXPECT_EQ(glWindowIconSize(), (std::pair<long, long>{128, 128}));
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
