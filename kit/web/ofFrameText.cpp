#include "ofFrameText.h"

#include <emscripten.h>

namespace {
// Both keep their room from frame to frame: a frame that draws what the last one drew allocates
// nothing and calls nothing.
std::string drawing;
std::string shown;

EM_JS(void, ofFrameTextShow, (const char* text), {
  if (Module['onFrameText']) Module['onFrameText'](UTF8ToString(text));
});
}  // namespace

void ofFrameTextAdd(const std::string& text) {
  if (!drawing.empty()) drawing += '\n';
  drawing += text;
}

void ofFrameTextPublish() {
  if (drawing != shown) {
    ofFrameTextShow(drawing.c_str());
    shown.swap(drawing);
  }
  drawing.clear();
}
