#pragma once
// Windows's keyboard messages in GLUT's terms: which virtual keys are GLUT's special keys, and
// which character a key went down as, so that its release reports that same character even when
// Shift or a dead key changed meanwhile.
#include <windows.h>

#include <array>

// GLUT's code for the special key of this virtual-key code; 0 when it is none.
int ofGlutSpecialKeyOf(WPARAM virtualKey);

class ofWin32HeldKeys {
 public:
  // WM_CHAR's character for the key of these message details (their scan code).
  void wentDownAs(LPARAM details, unsigned char character);
  // The character the key of these details went down as, forgotten from now; 0 for none.
  unsigned char release(LPARAM details);

 private:
  // By scan code with its extended-key bit: 9 bits.
  std::array<unsigned char, 512> characterOfKey{};
};
