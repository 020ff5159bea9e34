#include "GameWindow.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace {
// A window that vanished between listing and asking is no error for us.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

constexpr Rgb countBoxColour{40, 40, 0};

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
}  // namespace

GameWindow::GameWindow() : display(XOpenDisplay(nullptr)) {
  if (!display) throw std::runtime_error("cannot open the X display");
  XSetErrorHandler(ignoreErrors);
}

GameWindow::~GameWindow() { XCloseDisplay(display); }

bool GameWindow::waitForFirstFrame(GameProcess& game, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline && game.isRunning()) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &childCount)) {
      for (unsigned int i = 0; i < childCount && window == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.c_class == InputOutput) {
          window = children[i];
        }
      }
      XFree(children);
    }
    // Kitties start to the right of x = 200, so the left of the box shows in the first frame.
    if (window != 0 && snapshot().at(10, 10) == countBoxColour) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::optional<Point> GameWindow::size() const {
  XWindowAttributes attributes;
  if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  return Point{attributes.width, attributes.height};
}

Snapshot GameWindow::snapshot() const {
  const Point extent = size().value_or(Point{});
  const std::unique_ptr<XImage, ImageDeleter> image(
      extent.x > 0 ? XGetImage(display, window, 0, 0, extent.x, extent.y, AllPlanes, ZPixmap)
                   : nullptr);
  if (!image) return Snapshot(0, 0, {});

  const auto component = [](unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<std::uint8_t>((pixel >> shift) & mask);
  };
  std::vector<Rgb> pixels;
  pixels.reserve(static_cast<std::size_t>(extent.x) * extent.y);
  for (int y = 0; y < extent.y; ++y) {
    for (int x = 0; x < extent.x; ++x) {
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      pixels.push_back({component(pixel, image->red_mask), component(pixel, image->green_mask),
                        component(pixel, image->blue_mask)});
    }
  }
  return Snapshot(extent.x, extent.y, std::move(pixels));
}

void GameWindow::fakeMotion(Point to) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), to.x, to.y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
}

void GameWindow::movePointer(Point to) {
  fakeMotion(to);
  XSync(display, False);
}

void GameWindow::drag(const std::vector<Point>& path, Point restAt) {
  XTestFakeButtonEvent(display, Button1, True, CurrentTime);
  for (const Point& point : path) fakeMotion(point);
  XTestFakeButtonEvent(display, Button1, False, CurrentTime);
  fakeMotion(restAt);
  XSync(display, False);
}

void GameWindow::pressKey(unsigned long keysym) {
  const KeyCode key = XKeysymToKeycode(display, keysym);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XSync(display, False);
}

void GameWindow::requestClose() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}
