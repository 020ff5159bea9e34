#pragma once
// The text a frame draws, handed to the page whenever it differs from the previous frame's
// (Module['onFrameText'], with the frame's strings one a line): the page shows it as text of its
// own, readable at any size and read out by screen readers, once per change.
#include <string>

// A string the frame draws now.
void ofFrameTextAdd(const std::string& text);
// At the frame's end.
void ofFrameTextPublish();
