#pragma once
// A screen that moves as it opens: its parts fade in and settle into place from a little away, one
// after another, instead of popping up all at once. Only the drawn look moves (offsets, opacity,
// scale): positions, presses and the screen's timings are untouched, so nothing waits for it and a
// button works from the first frame.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"

namespace eng {
class SceneObject;
}

class ScreenEntrance : public eng::Component {
 public:
  struct Part {
    eng::Ref<eng::SceneObject> target;
    float delay = 0;     // seconds after the screen's first frame
    eng::Vec2 from{};    // drawn offset at the start, settling to none
    float fromScale = 1; // drawn scale at the start, settling to 1
    bool fade = true;    // opacity from 0 to 1
  };
  std::vector<Part> parts;
  // The children of this object (a list made at the screen's first frame) come in one after another.
  eng::SceneObject* staggerChildrenOf = nullptr;
  float staggerDelay = 0.1f;
  float staggerStep = 0.07f;
  eng::Vec2 staggerFrom{0, 0};
  float duration = 0.35f;

  void Add(eng::SceneObject* target, float delay, eng::Vec2 from, float fromScale = 1, bool fade = true);
  // Progress 0..1 to the eased share of the way: a little past the place, then back onto it.
  static float Settle(float t);
  bool done() const { return done_; }

 protected:
  void Update() override;

 private:
  void Apply(Part& p, float k) const;
  float time_ = 0;
  bool begun_ = false;
  bool done_ = false;
};
