// The kitty's physics and construction; none of it needs a window.
#include "kitty/particle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "OutputCapture.h"
#include "VectorMatchers.h"

namespace {

// Used with VectorNear where sums such as 0.25 + -0.15 cannot come out exact in float. VectorEq is
// kept for results expected exactly.
constexpr float tolerance = 1e-6f;

// The kitty starts at rest, so tests can check that adding a force leaves its velocity at zero.
particle kittyAt(float x, float y) {
  particle kitty;
  kitty.place(x, y, 0, 0);
  return kitty;
}

enum class Mode { repel, attract };

struct PointForceCase {
  const char* name;
  Mode mode;
  ofxVec2f point;  // the kitty stands at (200, 300)
  float radius;
  float strength;
  ofxVec2f added;
};

TEST(ParticlePointForce, AddsAPushThatFallsOffToTheRadius) {
  // Worked case: from (200, 300) the point (230, 340) is 50 px off, so the falloff is 1 - 50/100 =
  // 0.5. Times strength 0.5 that gives 0.25, along (0.6, 0.8), which is (0.15, 0.2), negated when
  // repelling. At (260, 380) the distance is exactly 100 and nothing is added. For the far
  // negative-radius case the distance is 500, so 0.5 * (1 + 500/100) = 3 along (0.6, 0.8).
  const PointForceCase cases[] = {
      {"away from a point 50 px off", Mode::repel, {230, 340}, 100, 0.5f, {-0.15f, -0.2f}},
      {"toward a point 50 px off", Mode::attract, {230, 340}, 100, 0.5f, {0.15f, 0.2f}},
      {"exactly at the radius", Mode::repel, {260, 380}, 100, 0.5f, {0, 0}},
      {"just beyond the radius", Mode::repel, {260, 380.5f}, 100, 0.5f, {0, 0}},
      {"just beyond the radius, attracting", Mode::attract, {260, 380.5f}, 100, 0.5f, {0, 0}},
      {"corner on the point", Mode::repel, {200, 300}, 100, 0.5f, {0, 0}},
      {"corner on the point, attracting", Mode::attract, {200, 300}, 100, 0.5f, {0, 0}},
      // A negative radius has no range and its falloff grows: 1 + 50 / 100.
      {"negative radius", Mode::repel, {230, 340}, -100, 0.5f, {-0.45f, -0.6f}},
      {"negative radius, far off", Mode::repel, {500, 700}, -100, 0.5f, {-1.8f, -2.4f}},
  };
  for (const PointForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    particle kitty = kittyAt(200, 300);
    // A non-zero starting force shows that the push is added to the force rather than replacing
    // it.
    kitty.force.set(0.25f, -0.5f);
    if (c.mode == Mode::repel) {
      kitty.repelFromPoint(c.point.x, c.point.y, c.radius, c.strength);
    } else {
      kitty.attractToPoint(c.point.x, c.point.y, c.radius, c.strength);
    }
    EXPECT_THAT(kitty.force, VectorNear(0.25f + c.added.x, -0.5f + c.added.y, tolerance));
    // The point forces change only the force: position and velocity stay exactly as placed.
    EXPECT_THAT(kitty.position, VectorEq(200.0f, 300.0f));
    EXPECT_THAT(kitty.velocity, VectorEq(0.0f, 0.0f));
  }
}

struct PairForceCase {
  const char* name;
  Mode mode;
  ofxVec2f other;  // this kitty stands at (0, 0)
  float radius;
  float strength;
  ofxVec2f addedToThis;  // the other gets the opposite
};

void runPair(Mode mode, particle& runner, particle& other, float radius, float strength) {
  if (mode == Mode::repel) {
    runner.repelPair(other, radius, strength);
  } else {
    runner.attractPair(other, radius, strength);
  }
}

TEST(ParticlePairForce, PushesBothKittiesEquallyAndOppositelyWhoeverRunsIt) {
  // Worked case: (30, 40) is 50 px off, so (1 - 50/100) * 0.3 = 0.15 along (0.6, 0.8), which is
  // (0.09, 0.12). For 25 px in a radius of 50, (1 - 0.5) * 0.003 = 0.0015 gives (0.0009, 0.0012).
  const PairForceCase cases[] = {
      {"apart, 50 px", Mode::repel, {30, 40}, 100, 0.3f, {-0.09f, -0.12f}},
      {"together, 50 px", Mode::attract, {30, 40}, 100, 0.3f, {0.09f, 0.12f}},
      {"together, 25 px in 50", Mode::attract, {15, 20}, 50, 0.003f, {0.0009f, 0.0012f}},
      {"apart, coincident", Mode::repel, {0, 0}, 100, 0.3f, {0, 0}},
      {"together, coincident", Mode::attract, {0, 0}, 50, 0.003f, {0, 0}},
      {"apart, exactly at the radius", Mode::repel, {60, 80}, 100, 0.3f, {0, 0}},
      {"apart, just beyond the radius", Mode::repel, {60, 80.5f}, 100, 0.3f, {0, 0}},
      {"together, just beyond the radius", Mode::attract, {30, 40.5f}, 50, 0.003f, {0, 0}},
  };
  for (const PairForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs twice, with the roles swapped, so the result must not depend on which kitty
    // calls the pair force.
    for (const bool thisRuns : {true, false}) {
      SCOPED_TRACE(thisRuns ? "this kitty runs it" : "the other kitty runs it");
      particle self = kittyAt(0, 0);
      particle other = kittyAt(c.other.x, c.other.y);
      self.force.set(0.25f, -0.5f);
      other.force.set(-1, 2);
      if (thisRuns) {
        runPair(c.mode, self, other, c.radius, c.strength);
      } else {
        runPair(c.mode, other, self, c.radius, c.strength);
      }
      EXPECT_THAT(self.force,
                  VectorNear(0.25f + c.addedToThis.x, -0.5f + c.addedToThis.y, tolerance));
      // The other kitty gets exactly the opposite of what this kitty was given, on top of its own
      // starting force.
      EXPECT_THAT(other.force, VectorNear(-1 - c.addedToThis.x, 2 - c.addedToThis.y, tolerance));
    }
  }
}

struct StepCase {
  const char* name;
  ofxVec2f velocity;
  ofxVec2f force;
  bool herded;
  ofxVec2f velocityAfter;
  ofxVec2f positionAfter;  // from (100, 200)
};

TEST(ParticleStep, MovesByTheNewVelocityUnlessHerded) {
  // The velocity takes the force, then the position moves by the new velocity: (1, 2) + (0.5, -1)
  // = (1.5, 1), so (100, 200) becomes (101.5, 201). A herded kitty keeps both.
  const StepCase cases[] = {
      {"moving", {1, 2}, {0.5f, -1}, false, {1.5f, 1}, {101.5f, 201}},
      {"from rest", {0, 0}, {1, 0}, false, {1, 0}, {101, 200}},
      {"herded", {1, 2}, {0.5f, -1}, true, {1, 2}, {100, 200}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    particle kitty;
    kitty.place(100, 200, c.velocity.x, c.velocity.y);
    kitty.force = c.force;
    kitty.herded = c.herded;
    // step leaves the force as it was; the force is cleared only by resetForce.
    kitty.step();
    EXPECT_THAT(kitty.velocity, VectorEq(c.velocityAfter.x, c.velocityAfter.y));
    EXPECT_THAT(kitty.position, VectorEq(c.positionAfter.x, c.positionAfter.y));
    EXPECT_THAT(kitty.force, VectorEq(c.force.x, c.force.y));
  }
}

TEST(ParticleStep, AHerdedKittyStillGathersForcesAndDamping) {
  particle kitty = kittyAt(200, 300);
  particle neighbour = kittyAt(230, 340);
  kitty.velocity.set(1, 2);
  kitty.herded = true;

  // Clearing first makes the expected sum start from zero, whatever the force was before.
  kitty.resetForce();
  kitty.repelFromPoint(230, 340, 100, 0.5f);  // (-0.15, -0.2)
  kitty.repelPair(neighbour, 100, 0.3f);      // (-0.09, -0.12)
  // The expected -(0.08, 0.16) is the velocity (1, 2) scaled by the kitty's unchanged damping.
  kitty.applyDamping();                       // -(0.08, 0.16)
  kitty.step();

  // -0.15 - 0.09 - 0.08 = -0.32 and -0.2 - 0.12 - 0.16 = -0.48. Herding skips only the move in
  // step.
  EXPECT_THAT(kitty.force, VectorNear(-0.32f, -0.48f, tolerance));
  EXPECT_THAT(neighbour.force, VectorNear(0.09f, 0.12f, tolerance));
  EXPECT_THAT(kitty.velocity, VectorEq(1.0f, 2.0f));
  EXPECT_THAT(kitty.position, VectorEq(200.0f, 300.0f));
}

TEST(ParticleDamping, SubtractsVelocityTimesDampingFromTheForce) {
  particle kitty;
  kitty.place(7, 8, 10, -5);
  kitty.force.set(1, 1);
  kitty.damping = 0.25f;
  kitty.applyDamping();
  // 1 - 10 * 0.25 = -1.5 and 1 - (-5 * 0.25) = 2.25.
  EXPECT_THAT(kitty.force, VectorEq(-1.5f, 2.25f));
  EXPECT_THAT(kitty.velocity, VectorEq(10.0f, -5.0f));
  EXPECT_THAT(kitty.position, VectorEq(7.0f, 8.0f));
}

TEST(ParticleConstruction, AMissingPictureLeavesAnEmptyOneWithoutAWord) {
  // The test depends on data/kitty.png being absent from the working directory, so the
  // constructor's load fails.
  ASSERT_FALSE(std::filesystem::exists("data/kitty.png"));
  OutputCapture output(STDOUT_FILENO);
  OutputCapture errors(STDERR_FILENO);
  const particle kitty;
  // Output is captured around both the construction and the copy, so neither may print anything.
  const particle copy = kitty;
  EXPECT_EQ(output.finish(), "");
  EXPECT_EQ(errors.finish(), "");

  for (const particle* each : {&kitty, &copy}) {
    EXPECT_EQ(each->image.getWidth(), 0);
    EXPECT_EQ(each->image.getHeight(), 0);
    EXPECT_TRUE(each->image.getPixels().empty());
    EXPECT_FALSE(each->image.getTextureReference().isAllocated());
  }
}

}  // namespace
