/*
 * Builds an X event, aims it at the current GLX drawable and sends it over a display connection
 * opened and closed for that one event. A key press carries the keysym in its keycode field until
 * connected, when it becomes the key's code. A close is a ClientMessage that names
 * WM_DELETE_WINDOW under WM_PROTOCOLS.
 */
#include "WindowEvents.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "GlContext.h"

namespace {
void sendToGlWindow(XEvent& event) {
  ensureGlContext();
  Display* display = XOpenDisplay(nullptr);
  // Without a display nothing is sent, and the caller is not told.
  if (!display) return;
  const auto window = static_cast<Window>(glXGetCurrentDrawable());
  event.xany.window = window;
  if (event.type == KeyPress) {
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.keycode = XKeysymToKeycode(display, event.xkey.keycode);
    event.xkey.same_screen = True;
  } else {
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  }
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Closing the display flushes the queued send.
  XCloseDisplay(display);
}
}  // namespace

void sendKeyPressToGlWindow(unsigned long keysym) {
  XEvent event{};
  event.type = KeyPress;
  // Turned into the key's code once connected.
  event.xkey.keycode = static_cast<unsigned int>(keysym);
  sendToGlWindow(event);
}

void sendCloseToGlWindow() {
  XEvent event{};
  event.type = ClientMessage;
  event.xclient.format = 32;
  sendToGlWindow(event);
}
