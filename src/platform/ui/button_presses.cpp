#include "platform/ui/button_presses.hpp"

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"

namespace eng {

void ButtonPresses::Step(Scene& scene, const InputState& in) {
  auto topmostAt = [&](Vec2 p) -> Button* {
    Button* hit = nullptr;
    for (SceneObject* o : scene.AllObjects()) {
      if (!o->activeInHierarchy()) continue;
      if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->HitTest(p)) hit = b;
    }
    return hit;
  };
  if (in.pointerDown) {
    if (auto* old = static_cast<Button*>(pressed_.get())) old->CancelPress();
    Button* b = topmostAt(in.pointer);
    // The topmost button takes the press; a non-interactable one swallows it.
    pressed_ = (b && b->interactable) ? b : nullptr;
    if (b && b->interactable) b->Press();
  }
  if (in.pointerUp) {
    auto* b = static_cast<Button*>(pressed_.get());
    pressed_ = nullptr;
    if (b) {
      b->CancelPress();
      if (b->interactable && b->isActiveAndEnabled() && b->HitTest(in.pointer)) b->Click();
    }
  }
  // Keys press through the focus ring here, in the same part of the frame as a tap's release.
  if (in.keysDown.empty() && !in.pointerDown) return;
  for (SceneObject* o : scene.AllObjects())
    if (auto* ring = o->GetComponent<FocusRing>(); ring && ring->isActiveAndEnabled()) {
      ring->Step(in);
      break;
    }
}

}  // namespace eng
