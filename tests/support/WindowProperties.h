#pragma once
// What a desktop reads from the window of the tests' graphics context (GlContext.h): its class,
// by which a taskbar matches it to a launcher, and the size of its icon.
#include <string>
#include <utility>

// The window's WM_CLASS as "instance.class"; empty when it has none.
std::string glWindowClass();
// Width and height of the first icon in _NET_WM_ICON; zeros when it has none.
std::pair<long, long> glWindowIconSize();
