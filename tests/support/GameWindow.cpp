#include "GameWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "GameLook.h"
#include "WindowSize.h"

namespace {
using Clock = std::chrono::steady_clock;

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The game's window may vanish under a request (it ends, or is being closed); such errors are
// expected and must not end the test program, which is Xlib's default.
int ignoreXErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The game's viewable top-level window, or 0 while there is none. freeglut gives it no title,
// class or process id, so it is known by its size.
Window findGameWindow(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.c_class == InputOutput &&
        attributes.width == windowWidth && attributes.height == windowHeight) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

bool waitForXEvent(Display* display, Clock::time_point deadline) {
  if (XPending(display)) return true;
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return false;
  const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
  timeval timeout{static_cast<time_t>(micro / 1000000), static_cast<suseconds_t>(micro % 1000000)};
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(ConnectionNumber(display), &readable);
  select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
  return XPending(display) > 0;
}

void fakeMotion(Display* display, Window window, Point to) {
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), to.x, to.y, &rootX, &rootY,
                        &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
}
}  // namespace

struct GameWindow::Connection {
  Display* display = nullptr;
  Window window = 0;
  Damage damage = 0;
  int damageEventBase = 0;
};

GameWindow::GameWindow() : connection(std::make_unique<Connection>()) {
  XSetErrorHandler(ignoreXErrors);
  connection->display = XOpenDisplay(nullptr);
  if (!connection->display) throw std::runtime_error("the test has no display");
  int damageErrorBase = 0;
  if (!XDamageQueryExtension(connection->display, &connection->damageEventBase, &damageErrorBase)) {
    XCloseDisplay(connection->display);
    throw std::runtime_error("the X server lacks the DAMAGE extension");
  }
}

GameWindow::~GameWindow() { XCloseDisplay(connection->display); }

bool GameWindow::waitForWindow(GameProcess& game, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (connection->window == 0 && game.isRunning() && Clock::now() < deadline) {
    connection->window = findGameWindow(connection->display);
    if (connection->window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (connection->window != 0 && connection->damage == 0) {
    connection->damage =
        XDamageCreate(connection->display, connection->window, XDamageReportNonEmpty);
    XSync(connection->display, False);
  }
  return connection->window != 0;
}

bool GameWindow::waitForFirstFrame(GameProcess& game, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  if (!waitForWindow(game, limit)) return false;
  while (Clock::now() < deadline && game.isRunning()) {
    // Kitties start to the right of x = 200, so the left of the box shows in the first frame.
    if (snapshot().at(10, 10) == countBoxColour) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int GameWindow::waitForFrames(int count, std::chrono::milliseconds limit) {
  if (!connection->damage) return 0;
  const auto deadline = Clock::now() + limit;
  int frames = 0;
  // Each report covers at least one swap since the previous subtraction; a finished game stops
  // reporting, so the deadline also ends the wait for a game that has died.
  while (frames < count && waitForXEvent(connection->display, deadline)) {
    XEvent event;
    XNextEvent(connection->display, &event);
    if (event.type != connection->damageEventBase + XDamageNotify) continue;
    ++frames;
    XDamageSubtract(connection->display, connection->damage, None, None);
  }
  return frames;
}

std::optional<Point> GameWindow::size() const {
  XWindowAttributes attributes;
  if (connection->window == 0 ||
      !XGetWindowAttributes(connection->display, connection->window, &attributes))
    return std::nullopt;
  return Point{attributes.width, attributes.height};
}

Snapshot GameWindow::snapshot() const {
  const Point extent = size().value_or(Point{});
  const std::unique_ptr<XImage, ImageDeleter> image(
      extent.x > 0 ? XGetImage(connection->display, connection->window, 0, 0, extent.x, extent.y,
                               AllPlanes, ZPixmap)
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

void GameWindow::movePointer(Point to) {
  fakeMotion(connection->display, connection->window, to);
  XSync(connection->display, False);
}

void GameWindow::drag(const std::vector<Point>& path, Point restAt) {
  // Windows merges the pointer motions queued between two button events into the last one, as
  // every Windows program sees them. For the Windows game the button is released and pressed
  // again between two motions; outside the window, where a press would miss the game, each
  // motion waits for the game's frames instead.
  const bool motionsMerged = std::getenv("KITTYPEN_POINTER_MOTIONS_MERGED") != nullptr;
  const Point extent = size().value_or(Point{});
  XTestFakeButtonEvent(connection->display, Button1, True, CurrentTime);
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (motionsMerged && i > 0) {
      const Point& from = path[i - 1];
      if (from.x >= 0 && from.y >= 0 && from.x < extent.x && from.y < extent.y) {
        XTestFakeButtonEvent(connection->display, Button1, False, CurrentTime);
        XTestFakeButtonEvent(connection->display, Button1, True, CurrentTime);
      } else {
        XSync(connection->display, False);
        // The frame under way may have read its input already; the next one has this motion.
        waitForFrames(2, std::chrono::seconds(10));
      }
    }
    fakeMotion(connection->display, connection->window, path[i]);
  }
  XTestFakeButtonEvent(connection->display, Button1, False, CurrentTime);
  fakeMotion(connection->display, connection->window, restAt);
  XSync(connection->display, False);
}

void GameWindow::pressKey(unsigned long keysym, int times) {
  XSetInputFocus(connection->display, connection->window, RevertToPointerRoot, CurrentTime);
  const KeyCode key = XKeysymToKeycode(connection->display, keysym);
  for (int i = 0; i < times; ++i) {
    XTestFakeKeyEvent(connection->display, key, True, CurrentTime);
    XTestFakeKeyEvent(connection->display, key, False, CurrentTime);
  }
  XSync(connection->display, False);
}

void GameWindow::requestClose() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = connection->window;
  event.xclient.message_type = XInternAtom(connection->display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(connection->display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(connection->display, connection->window, False, NoEventMask, &event);
  XSync(connection->display, False);
}
