#pragma once
// The interface's own step of the frame (right after input is sampled): a press goes to the topmost
// interactable button under the pointer, and the release over that same button clicks it. Keys
// then go to the scene's focus ring (FocusRing), which presses the focused button.
#include "platform/core/object_ref.hpp"

namespace eng {

class Component;
class Scene;
struct InputState;

class ButtonPresses {
 public:
  void Step(Scene& scene, const InputState& in);
  // The scene goes: no press outlives it.
  void Clear() { pressed_ = nullptr; }

 private:
  Ref<Component> pressed_;
};

}  // namespace eng
