/*
 * Reads two properties of the current GLX drawable through the context's own display, after
 * ensureGlContext has made one current. _NET_WM_ICON is a flat list of cardinals in which each
 * icon is a width, a height and then width times height ARGB values; glWindowIcons walks it icon
 * by icon.
 */
#include "WindowProperties.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "GlContext.h"

std::string glWindowClass() {
  ensureGlContext();
  Display* display = glXGetCurrentDisplay();
  XClassHint hint{};
  // A window without a class hint gives an empty string.
  if (!XGetClassHint(display, static_cast<Window>(glXGetCurrentDrawable()), &hint)) return "";
  std::string name = std::string(hint.res_name) + "." + hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return name;
}

std::vector<WindowIcon> glWindowIcons() {
  ensureGlContext();
  Display* display = glXGetCurrentDisplay();
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // Asks for up to 1 << 20 items of 32 bits from the start; any beyond that stay unread and are
  // counted in `left`.
  const int status = XGetWindowProperty(display, static_cast<Window>(glXGetCurrentDrawable()),
                                        XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20,
                                        False, XA_CARDINAL, &type, &format, &items, &left, &data);
  std::vector<WindowIcon> icons;
  if (status == Success && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* values = reinterpret_cast<const long*>(data);
    for (unsigned long at = 0; at + 2 <= items;) {
      WindowIcon icon{values[at], values[at + 1], 0};
      const unsigned long pixels = static_cast<unsigned long>(icon.width * icon.height);
      // A size of zero or less, or pixels that run past the items, empties the whole list rather
      // than keeping the icons read so far; a 16 x 16 icon needs 2 + 256 items from its start.
      if (icon.width <= 0 || icon.height <= 0 || at + 2 + pixels > items) return {};
      for (unsigned long pixel = 0; pixel < pixels; ++pixel) {
        // The top byte of each ARGB value is its alpha, and only 255 counts as opaque.
        if (((static_cast<unsigned long>(values[at + 2 + pixel]) >> 24) & 0xff) == 0xff) {
          ++icon.opaquePixels;
        }
      }
      icons.push_back(icon);
      at += 2 + pixels;
    }
  }
  if (data) XFree(data);
  return icons;
}
