#pragma once
// Replaces the kit's random draws with a fixed list while it lives, so a test knows every value
// ofRandom returns and in which order they are taken. A draw past the end of the list fails.
#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "ofMath.h"

class ScriptedDraws {
 public:
  explicit ScriptedDraws(std::vector<int> draws = {}) : draws(std::move(draws)) {
    current() = this;
    ofSetRandomDraw(next);
  }
  ~ScriptedDraws() {
    ofSetRandomDraw(nullptr);
    current() = nullptr;
  }
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;

  std::size_t remaining() const { return draws.size() - used; }

 private:
  // The kit takes a plain function, so the live script is found through this one slot.
  static ScriptedDraws*& current() {
    static ScriptedDraws* script = nullptr;
    return script;
  }

  static int next() {
    ScriptedDraws& script = *current();
    if (script.used == script.draws.size()) {
      ADD_FAILURE() << "a random draw beyond the scripted " << script.draws.size();
      return 0;
    }
    return script.draws[script.used++];
  }

  std::vector<int> draws;
  std::size_t used = 0;
};
