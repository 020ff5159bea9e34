#pragma once
// The herding game: kitties flee the cursor, drift toward the rat and push each other apart; the
// player drives them into the pen, where they freeze and mew.
#include <string>
#include <vector>

#include "kitty/particle.h"
#include "ofMain.h"

class testApp : public ofBaseApp {
 public:
  void onSetup() override;
  void onUpdate() override;
  void onDraw() override;

  void onKeyDown(int key) override;
  void onKeyUp(int key) override;
  void onMouseMoved(int x, int y) override;
  void onMouseDragged(int x, int y, int button) override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp() override;

  // Fills the pen and marks the kitties standing in it as herded.
  void drawPenAndCheckHerd(float x, float y, float w, float h);
  // Recounts the herded kitties, prints the running count and draws the count box.
  void countHerded();
  void drawRat(float x, float y);

  ofImage ratImage;
  ofSoundPlayer mewSound;
  std::vector<particle> kitties;
  bool repelMode = true;
  float penX = 0;
  float penY = 0;
  float penWidth = 300;
  float penHeight = 250;
  float ratX = 0;
  float ratY = 0;
  int herdedCount = 0;
};

// The count box's words for `left` kitties still to herd.
std::string herdCountText(int left);
