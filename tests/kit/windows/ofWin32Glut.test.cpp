// Our GLUT on Win32: key messages as a real window receives them, turned into GLUT's callbacks.
#include <GL/glut.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

void record(const std::string& what, int value) {
  events.push_back(what + " " + std::to_string(value));
}

// Messages as Windows sends them for a key: its virtual-key code, and details holding its scan
// code (bits 16-23) and, for a release, the previous-state and transition bits.
LPARAM pressDetails(UINT scanCode) { return static_cast<LPARAM>(1 | (scanCode << 16)); }
LPARAM releaseDetails(UINT scanCode) {
  return static_cast<LPARAM>(1 | (scanCode << 16) | (1u << 30) | (1u << 31));
}

HWND gameWindow = nullptr;

class Win32Glut : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(200, 100);
    glutCreateWindow("");
    gameWindow = WindowFromDC(wglGetCurrentDC());
    glutKeyboardFunc([](unsigned char key, int, int) { record("key", key); });
    glutKeyboardUpFunc([](unsigned char key, int, int) { record("keyUp", key); });
    glutSpecialFunc([](int key, int, int) { record("special", key); });
    glutSpecialUpFunc([](int key, int, int) { record("specialUp", key); });
  }

  void SetUp() override {
    ASSERT_NE(gameWindow, nullptr);
    events.clear();
  }

  static LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(gameWindow, message, wParam, lParam);
  }
};

struct KeyCase {
  const char* name;
  UINT down;  // WM_KEYDOWN or WM_SYSKEYDOWN
  WPARAM virtualKey;
  UINT scanCode;
  int character;  // WM_CHAR's, 0 for none
  std::vector<std::string> expected;
};

TEST_F(Win32Glut, KeysReachTheCallbacksAsGlutReportsThem) {
  const KeyCase cases[] = {
      {"escape", WM_KEYDOWN, VK_ESCAPE, 0x01, 27, {"key 27", "keyUp 27"}},
      {"space", WM_KEYDOWN, VK_SPACE, 0x39, ' ', {"key 32", "keyUp 32"}},
      {"r", WM_KEYDOWN, 'R', 0x13, 'r', {"key 114", "keyUp 114"}},
      {"left arrow", WM_KEYDOWN, VK_LEFT, 0x4b, 0, {"special 100", "specialUp 100"}},
      {"F1", WM_KEYDOWN, VK_F1, 0x3b, 0, {"special 1", "specialUp 1"}},
      // Windows sends F10 as a system key.
      {"F10", WM_SYSKEYDOWN, VK_F10, 0x44, 0, {"special 10", "specialUp 10"}},
  };
  for (const KeyCase& key : cases) {
    events.clear();
    send(key.down, key.virtualKey, pressDetails(key.scanCode));
    if (key.character)
      send(WM_CHAR, static_cast<WPARAM>(key.character), pressDetails(key.scanCode));
    const UINT up = key.down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP;
    send(up, key.virtualKey, releaseDetails(key.scanCode));
    EXPECT_EQ(events, key.expected) << key.name;
  }
}

TEST_F(Win32Glut, AReleasedKeyReportsTheCharacterItWentDownAs) {
  // Shift held at the press and let go before the release: the release is still 'A'.
  send(WM_KEYDOWN, 'A', pressDetails(0x1e));
  send(WM_CHAR, 'A', pressDetails(0x1e));
  send(WM_KEYUP, 'A', releaseDetails(0x1e));
  // A dead key's accent composed into the next key's character.
  send(WM_KEYDOWN, 'E', pressDetails(0x12));
  send(WM_CHAR, 0xe9, pressDetails(0x12));
  send(WM_KEYUP, 'E', releaseDetails(0x12));
  EXPECT_THAT(events, ::testing::ElementsAre("key 65", "keyUp 65", "key 233", "keyUp 233"));
}

// Defined last, so run last: it destroys the window.
TEST_F(Win32Glut, DestroyingTheWindowEndsTheMainLoopNotTheProcessAtOnce) {
  DestroyWindow(gameWindow);
  MSG message{};
  EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
}

}  // namespace
