#pragma once
// A kitty: a point mass with its own picture. Forces gathered during a frame change its velocity
// and position in `step`; a herded kitty stays where it is.
#include "ofImage.h"
#include "ofxVec2f.h"

class particle {
 public:
  particle();
  // Copies and no moves, on purpose: a kitty is a value, and every append to or erase from the
  // kitty list copies kitties, each copy getting a picture and texture of its own. Declaring the
  // copy operations is what keeps the compiler from adding moves that would hand pictures over
  // instead. The destructor is the kitty's one virtual operation.
  particle(const particle&) = default;
  particle& operator=(const particle&) = default;
  virtual ~particle() = default;

  void place(float x, float y, float vx, float vy);

  void resetForce();
  void repelFromPoint(float x, float y, float radius, float strength);
  void attractToPoint(float x, float y, float radius, float strength);
  void repelPair(particle& other, float radius, float strength);
  void attractPair(particle& other, float radius, float strength);
  void applyDamping();
  void step();

  // Draws the picture 100 x 100 at `position` and records the picture's own size.
  void draw();

  ofxVec2f position;  // top-left corner of the picture, window pixels
  ofxVec2f velocity;  // pixels per frame
  ofxVec2f force;     // this frame's change of velocity
  ofImage image;
  bool herded = false;
  float drawnWidth = 0;
  float drawnHeight = 0;
  float damping = 0.08f;
};
