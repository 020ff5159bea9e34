#pragma once
// The game's way to its window: set it up, hand it the game object, ask it for its size and pace.
#include "ofAppBaseWindow.h"

void ofSetupOpenGL(ofAppBaseWindow* window, int width, int height, ofWindowMode mode);
void ofRunApp(ofBaseApp* app);

int ofGetWidth();
int ofGetHeight();
void ofSetFrameRate(int framesPerSecond);
void ofSetVerticalSync(bool enabled);
