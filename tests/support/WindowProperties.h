#pragma once
// What a desktop reads from the window of the tests' graphics context (GlContext.h): its class,
// by which a taskbar matches it to a launcher, and its icons.
#include <string>
#include <utility>
#include <vector>

// The window's WM_CLASS as "instance.class"; empty when it has none.
std::string glWindowClass();
struct WindowIcon {
  long width = 0;
  long height = 0;
  long opaquePixels = 0;  // with an alpha of 255
};
// The icons in _NET_WM_ICON, in order; none when the property is missing or does not hold whole
// icons.
std::vector<WindowIcon> glWindowIcons();
