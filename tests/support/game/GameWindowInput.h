#pragma once
// The game's window on the test's X display: found, typed into and closed.
#include <X11/Xlib.h>

// The game's window may vanish under a request (it ends, or is being closed); such errors are
// expected and must not end the test program, which is Xlib's default.
int ignoreXErrors(Display*, XErrorEvent*);
// The game's viewable top-level window, or 0 while there is none.
Window findGameWindow(Display* display);
// Focuses the window and types the key `times` times, a press after each release with no gap,
// as the server repeats a held key; all sent in one go.
void pressKey(Display* display, Window window, unsigned long keysym, int times = 1);
// A window manager's close: WM_DELETE_WINDOW.
void requestClose(Display* display, Window window);
