/*
 * Drives the game's window through Xlib. The constructor opens the default display.
 * waitForFirstFrame looks the window up with findGameWindow and polls snapshots until the count
 * box colour shows. snapshot copies the window's pixels into an Rgb grid, and the input methods
 * inject XTest events at window points translated to root coordinates. Until a window is found,
 * size is nullopt and snapshot is empty.
 */
#include "GameWindow.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "GameWindowInput.h"

namespace {
// A pixel of this colour at (10, 10) marks the first frame as drawn.
constexpr Rgb countBoxColour{40, 40, 0};

struct ImageDeleter {
  // Lets unique_ptr free the XImage with XDestroyImage on every return path.
  void operator()(XImage* image) const { XDestroyImage(image); }
};
}  // namespace

GameWindow::GameWindow() : display(XOpenDisplay(nullptr)) {
  if (!display) throw std::runtime_error("cannot open the X display");
  // This applies to the whole process and replaces Xlib's default handler, which would exit the
  // test process on an X error.
  XSetErrorHandler(ignoreXErrors);
}

GameWindow::~GameWindow() { XCloseDisplay(display); }

bool GameWindow::waitForFirstFrame(GameProcess& game, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline && game.isRunning()) {
    // The lookup repeats on each pass, since the game may map its window some time after it
    // starts.
    if (window == 0) window = findGameWindow(display);
    // Kitties start to the right of x = 200, so the left of the box shows in the first frame.
    if (window != 0 && snapshot().at(10, 10) == countBoxColour) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::optional<Point> GameWindow::size() const {
  XWindowAttributes attributes;
  // XGetWindowAttributes returns 0 when it fails, for example for a destroyed window, so a window
  // that has gone reports nullopt.
  if (window == 0 || !XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  return Point{attributes.width, attributes.height};
}

Snapshot GameWindow::snapshot() const {
  const Point extent = size().value_or(Point{});
  // XGetImage is skipped for a zero extent, so both "no window yet" and "window gone" give an
  // empty Snapshot.
  const std::unique_ptr<XImage, ImageDeleter> image(
      extent.x > 0 ? XGetImage(display, window, 0, 0, extent.x, extent.y, AllPlanes, ZPixmap)
                   : nullptr);
  if (!image) return Snapshot(0, 0, {});

  // Shifts the mask down to its lowest set bit and applies it to the pixel. For example, mask
  // 0xff0000 shifts by 16, so pixel 0x12ab34 gives 0x12. A zero mask gives 0.
  const auto component = [](unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<std::uint8_t>((pixel >> shift) & mask);
  };
  std::vector<Rgb> pixels;
  // Pixels are stored row by row, with x varying fastest.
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
  // XTest motion uses root coordinates, so the window-relative point is translated first; points
  // outside the window translate too.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), to.x, to.y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
}

void GameWindow::movePointer(Point to) {
  fakeMotion(to);
  // XSync flushes the queued events and waits until the server has handled them.
  XSync(display, False);
}

void GameWindow::drag(const std::vector<Point>& path, Point restAt) {
  // The press lands wherever the pointer already is. No sync happens until the end, so the whole
  // drag is flushed in one go.
  XTestFakeButtonEvent(display, Button1, True, CurrentTime);
  for (const Point& point : path) fakeMotion(point);
  XTestFakeButtonEvent(display, Button1, False, CurrentTime);
  fakeMotion(restAt);
  XSync(display, False);
}

// The :: qualifier calls the free function from GameWindowInput.h instead of this member, which
// would recurse.
void GameWindow::pressKey(unsigned long keysym) { ::pressKey(display, window, keysym); }

void GameWindow::requestClose() { ::requestClose(display, window); }
