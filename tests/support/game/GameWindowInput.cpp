/*
 * Finds the game's window among the root's direct children by size and visibility, then drives it
 * over the test's own display connection: XTest key events after taking the input focus, and a
 * WM_DELETE_WINDOW client message. Both senders end with XSync, so their requests have reached the
 * server, and any errors come back, before they return.
 */
#include "GameWindowInput.h"

#include <X11/extensions/XTest.h>

namespace {
constexpr int gameWidth = 1024;
constexpr int gameHeight = 764;
}  // namespace

// Returning 0 and doing nothing else lets the program go on after any X error.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

Window findGameWindow(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  // Takes the first viewable InputOutput child of exactly 1024 x 764 in XQueryTree's order;
  // another window of that size earlier in the list would be taken instead.
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.c_class == InputOutput &&
        attributes.width == gameWidth && attributes.height == gameHeight) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

void pressKey(Display* display, Window window, unsigned long keysym, int times) {
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  const KeyCode key = XKeysymToKeycode(display, keysym);
  for (int i = 0; i < times; ++i) {
    // Each press is followed at once by its release, both with CurrentTime, so the `times` presses
    // arrive back to back.
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
  }
  XSync(display, False);
}

void requestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  // data.l[1] carries the timestamp that the WM_DELETE_WINDOW protocol expects.
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}
