/*
 * Eases a depth between 0 and 1 towards the button's state each frame and derives the drawn scale
 * from it.
 */
#include "flow/press_look.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/ui/button.hpp"

void PressLook::Start() { button_ = GetComponent<eng::Button>(); }

void PressLook::Update() {
  if (!button_) return;
  const float want = button_->pressed() && button_->interactable ? 1.0f : 0.0f;
  // The cap stops a long frame from overshooting: 0.1 s at speed 22 would give 2.2.
  const float step = std::min(1.0f, speed * deltaTime());
  const float before = depth_;
  depth_ += (want - depth_) * step;
  // Easing alone only creeps closer, so the last hundredth is snapped to let the rest check below
  // succeed.
  if (std::abs(want - depth_) < 0.01f) depth_ = want;
  if (depth_ == before && depth_ == 0) return;  // at rest: leave the object's look alone
  eng::SceneObject* o = gameObject();
  o->scale = 1 + (pressedScale - 1) * depth_;
}
