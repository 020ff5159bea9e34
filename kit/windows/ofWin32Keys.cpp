/*
 * Translates keyboard messages for the GLUT window. Special keys are found by a linear search of a
 * fixed table. Each key's WM_CHAR character is stored by scan code until the key's release reads
 * and clears it.
 */
#include "ofWin32Keys.h"

#include <GL/glut.h>

#include <utility>

namespace {
constexpr std::array<std::pair<WPARAM, int>, 21> specialKeys{{
    {VK_F1, GLUT_KEY_F1},     {VK_F2, GLUT_KEY_F2},         {VK_F3, GLUT_KEY_F3},
    {VK_F4, GLUT_KEY_F4},     {VK_F5, GLUT_KEY_F5},         {VK_F6, GLUT_KEY_F6},
    {VK_F7, GLUT_KEY_F7},     {VK_F8, GLUT_KEY_F8},         {VK_F9, GLUT_KEY_F9},
    {VK_F10, GLUT_KEY_F10},   {VK_F11, GLUT_KEY_F11},       {VK_F12, GLUT_KEY_F12},
    {VK_LEFT, GLUT_KEY_LEFT}, {VK_UP, GLUT_KEY_UP},         {VK_RIGHT, GLUT_KEY_RIGHT},
    {VK_DOWN, GLUT_KEY_DOWN}, {VK_PRIOR, GLUT_KEY_PAGE_UP}, {VK_NEXT, GLUT_KEY_PAGE_DOWN},
    {VK_HOME, GLUT_KEY_HOME}, {VK_END, GLUT_KEY_END},       {VK_INSERT, GLUT_KEY_INSERT},
}};

// Bits 16 to 24 of a key message's details: the scan code and whether the key is an extended one.
std::size_t keyOf(LPARAM details) { return (static_cast<std::size_t>(details) >> 16) & 0x1ff; }
}  // namespace

// Any key not in the table, letters included, gives 0.
int ofGlutSpecialKeyOf(WPARAM virtualKey) {
  for (const auto& [key, code] : specialKeys) {
    if (key == virtualKey) return code;
  }
  return 0;
}

void ofWin32HeldKeys::wentDownAs(LPARAM details, unsigned char character) {
  characterOfKey[keyOf(details)] = character;
}

// Resets the entry to 0, so a second release of the same key reports no character.
unsigned char ofWin32HeldKeys::release(LPARAM details) {
  return std::exchange(characterOfKey[keyOf(details)], 0);
}
