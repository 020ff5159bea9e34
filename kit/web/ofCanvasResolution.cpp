#include "ofCanvasResolution.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace {
// Four times the world's pixels: a world of 1024x764 drawn at twice its size, as on a
// high-density laptop screen. A larger canvas on a large high-density display is stretched by
// the browser beyond that, as the whole canvas was before.
constexpr double budgetOfWorlds = 4.0;

int worldWidth = 0;
int worldHeight = 0;
int backingWidth = 0;
int backingHeight = 0;

// The canvas's shown size in CSS pixels and the display's device pixel ratio.
EM_JS(double, ofCanvasShownSize, (int* width, int* height), {
  var canvas = Module['canvas'];
  HEAP32[width >> 2] = canvas.clientWidth;
  HEAP32[height >> 2] = canvas.clientHeight;
  return window.devicePixelRatio || 1;
});

EM_JS(void, ofCanvasSetBackingSize, (int width, int height), {
  var canvas = Module['canvas'];
  canvas.width = width;
  canvas.height = height;
});
}  // namespace

void ofCanvasFitResolution(int newWorldWidth, int newWorldHeight) {
  worldWidth = newWorldWidth;
  worldHeight = newWorldHeight;
  int shownWidth = 0;
  int shownHeight = 0;
  const double ratio = ofCanvasShownSize(&shownWidth, &shownHeight);
  double width = std::round(shownWidth * ratio);
  double height = std::round(shownHeight * ratio);
  // Never below the world's own size (nor when not laid out yet): there the count's strokes, one
  // pixel of the world wide, would fall between the canvas's pixels and vanish; the browser's
  // smoothing of the whole picture, shown smaller, keeps them readable.
  if (width < worldWidth || height < worldHeight) {
    width = worldWidth;
    height = worldHeight;
  }
  const double budget = budgetOfWorlds * worldWidth * worldHeight;
  if (width * height > budget) {
    const double shrink = std::sqrt(budget / (width * height));
    width = std::floor(width * shrink);
    height = std::floor(height * shrink);
  }
  const int wantedWidth = std::max(1, static_cast<int>(width));
  const int wantedHeight = std::max(1, static_cast<int>(height));
  if (wantedWidth == backingWidth && wantedHeight == backingHeight) return;
  backingWidth = wantedWidth;
  backingHeight = wantedHeight;
  ofCanvasSetBackingSize(backingWidth, backingHeight);
}

int ofCanvasBackingWidth() { return backingWidth; }
int ofCanvasBackingHeight() { return backingHeight; }

void ofCanvasWorldPoint(int& x, int& y) {
  if (backingWidth == 0 || backingHeight == 0) return;
  // From the backing pixel's centre, as GLUT cuts the pointer's position down to whole pixels.
  x = static_cast<int>(std::floor((x + 0.5) * worldWidth / backingWidth));
  y = static_cast<int>(std::floor((y + 0.5) * worldHeight / backingHeight));
}
