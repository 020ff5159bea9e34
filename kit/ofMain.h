#pragma once
// Everything the game uses from the kit.
#include "ofAppGlutWindow.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofMath.h"
#include "ofSoundPlayer.h"
#include "ofUtils.h"
#include "ofxVec2f.h"
