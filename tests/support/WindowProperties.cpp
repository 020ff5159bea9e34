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
  if (!XGetClassHint(display, static_cast<Window>(glXGetCurrentDrawable()), &hint)) return "";
  std::string name = std::string(hint.res_name) + "." + hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return name;
}

std::pair<long, long> glWindowIconSize() {
  ensureGlContext();
  Display* display = glXGetCurrentDisplay();
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, static_cast<Window>(glXGetCurrentDrawable()),
                                        XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False,
                                        XA_CARDINAL, &type, &format, &items, &left, &data);
  std::pair<long, long> size{0, 0};
  if (status == Success && format == 32 && items == 2) {
    const auto* values = reinterpret_cast<const long*>(data);
    size = {values[0], values[1]};
  }
  if (data) XFree(data);
  return size;
}
