#pragma once
// A button that is pressed looks pressed: besides the button's own shade its face shrinks a little
// while the finger is on it, and springs back when it is let go. Only the drawn scale changes (the
// button's click and its box stay as they are; entrances move offsets and opacity, not this).
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/ui_fwd.hpp"

class PressLook : public eng::Component {
 public:
  float pressedScale = 0.95f;
  float speed = 22;  // how fast the look follows, per second

  // 0 at rest, 1 fully pressed.
  float depth() const { return depth_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::Button* button_ = nullptr;
  float depth_ = 0;
};
