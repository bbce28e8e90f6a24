#pragma once
// A screen that moves as it opens: its parts fade in and settle into place from a little away, one
// after another, instead of popping up all at once. Only the drawn look moves (offsets, opacity,
// scale): positions, presses and the screen's timings are untouched, so nothing waits for it and a
// button works from the first frame.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"

class ScreenEntrance : public eng::Component {
 public:
  struct Part {
    eng::Ref<eng::SceneObject> target;
    float delay = 0;      // seconds after the screen's first frame
    eng::Vec2 from{};     // drawn offset at the start, settling to none
    float fromScale = 1;  // drawn scale at the start, settling to 1
    bool fade = true;     // opacity from 0 to 1
  };
  std::vector<Part> parts;
  // The children of this object (a list filled in the screen's first frames) come in one after
  // another, each as it appears.
  eng::SceneObject* staggerChildrenOf = nullptr;
  float staggerDelay = 0.1f;
  float staggerStep = 0.07f;
  eng::Vec2 staggerFrom{0, 0};
  float duration = 0.35f;

  void Add(eng::SceneObject* target, float delay, eng::Vec2 from, float fromScale = 1, bool fade = true);
  // Progress 0..1 to the eased share of the way: a little past the place, then back onto it.
  static float Settle(float t);
  bool done() const { return done_; }

  // Drawn before the objects it moves (it sits on their parent): entries made since the last frame
  // start faded and away, never popping up for a frame.
  bool IsDrawable() const override { return !done_ && staggerChildrenOf; }
  void Draw(eng::DrawContext&) override { Adopt(); }

 protected:
  void Update() override;

 private:
  void Adopt();
  void Apply(Part& p, float k) const;
  std::size_t adopted_ = 0;
  float time_ = 0;
  bool begun_ = false;
  bool done_ = false;
};
