#include "platform/ui/button_presses.hpp"

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"

namespace eng {

void ButtonPresses::Step(Scene& scene, const InputState& in) {
  auto topmostAt = [&](Vec2 p) -> Button* {
    Button* hit = nullptr;
    for (SceneObject* o : scene.AllObjects()) {
      if (!o->activeInHierarchy() || !scene.RunsNow(o)) continue;  // a held scene: its panel only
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
      if (b->interactable && b->isActiveAndEnabled() && scene.RunsNow(b->gameObject()) && b->HitTest(in.pointer))
        b->Click();
    }
  }
}

}  // namespace eng
