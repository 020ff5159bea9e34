#include "particle.h"

#include <cmath>

namespace {
constexpr float drawnSize = 100;

// A push along `offset`: its direction times the strength times a falloff that is 1 at distance
// 0 and 0 at the radius. Zero beyond a positive radius, and zero when the offset is zero.
ofxVec2f pushAlong(const ofxVec2f& offset, float radius, float strength) {
  const float distance = offset.length();
  if (radius > 0 && distance > radius) return {};
  if (distance == 0) return {};
  const float falloff = 1 - distance / radius;
  const ofxVec2f direction = offset / distance;
  return direction * strength * falloff;
}
}  // namespace

particle::particle() { image.loadImage("kitty.png"); }

void particle::place(float x, float y, float vx, float vy) {
  position.set(x, y);
  velocity.set(vx, vy);
}

void particle::resetForce() { force.set(0, 0); }

void particle::repelFromPoint(float x, float y, float radius, float strength) {
  force += pushAlong(position - ofxVec2f(x, y), radius, strength);
}

void particle::attractToPoint(float x, float y, float radius, float strength) {
  force -= pushAlong(position - ofxVec2f(x, y), radius, strength);
}

void particle::repelPair(particle& other, float radius, float strength) {
  const ofxVec2f push = pushAlong(position - other.position, radius, strength);
  force += push;
  other.force -= push;
}

void particle::attractPair(particle& other, float radius, float strength) {
  const ofxVec2f push = pushAlong(position - other.position, radius, strength);
  force -= push;
  other.force += push;
}

void particle::applyDamping() { force -= velocity * damping; }

void particle::step() {
  if (herded) return;
  velocity += force;
  position += velocity;
}

void particle::draw() {
  image.draw(position.x, position.y, drawnSize, drawnSize);
  drawnWidth = image.getWidth();
  drawnHeight = image.getHeight();
}
