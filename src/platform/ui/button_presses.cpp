#include "platform/ui/button_presses.hpp"

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"

namespace eng {

void ButtonPresses::Step(Scene& scene, const InputState& in) {
  // The topmost button drawn under the point; else the topmost whose touch area holds it (a
  // thumb's press beside a small button).
  auto topmostAt = [&](Vec2 p) -> Button* {
    Button* hit = nullptr;
    Button* near = nullptr;
    for (SceneObject* o : scene.AllObjects()) {
      if (!o->activeInHierarchy() || !scene.RunsNow(o)) continue;  // a held scene: its panel only
      auto* b = o->GetComponent<Button>();
      if (!b || !b->isActiveAndEnabled()) continue;
      if (b->HitTest(p))
        hit = b;
      else if (b->TouchTest(p))
        near = b;
    }
    return hit ? hit : near;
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
      if (b->interactable && b->isActiveAndEnabled() && scene.RunsNow(b->gameObject()) &&
          b->TouchTest(in.pointer))
        b->Click();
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
