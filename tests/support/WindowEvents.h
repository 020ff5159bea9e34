#pragma once
// Events sent to the window of the tests' graphics context (GlContext.h) from a connection of
// their own, as the X server delivers a key press or a window manager's close to a game that is
// busy. Xlib stays out of this header: its macros (None, Bool) would reach the tests.

// `keysym` is an X keysym such as XK_Escape.
void sendKeyPressToGlWindow(unsigned long keysym);
void sendCloseToGlWindow();
