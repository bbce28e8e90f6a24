/*
 * Switches a component on and off and forwards its service calls through its object's scene to the
 * runtime, so they need object_ to be set. SetEnabled pairs OnEnable with OnDisable through
 * enableNotified_, a flag that Scene also uses when it awakes, collects or tears down components.
 */
#include "platform/core/component.hpp"

#include "platform/core/runtime.hpp"
#include "platform/core/scene.hpp"

namespace eng {

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  if (on && !removed_ && object_->scene().TakingAway(object_)) {
    object_->scene().Refuse("'" + object_->Path() + "' is being taken away: its component is not enabled");
    return;
  }
  enabled_ = on;
  // Before Awake or on an inactive object only the flag changes; Scene reads it after Awake to
  // decide whether OnEnable is due.
  if (!awoken_ || removed_ || !object_->activeInHierarchy()) return;
  if (on && !enableNotified_) {
    // Set before the hook, so that an OnEnable which disables its own component still gets the
    // matching OnDisable.
    enableNotified_ = true;
    OnEnable();
  } else if (!on && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && !object_->isDestroyed() && object_->activeInHierarchy();
}

SequenceId Component::StartSequence(Task task) { return scene().runtime().sequences().Start(this, std::move(task)); }
void Component::StopSequence(SequenceId id) { scene().runtime().sequences().Stop(id); }
void Component::StopAllSequences() { scene().runtime().sequences().StopAll(this); }

float Component::deltaTime() const { return scene().runtime().time().deltaTime(); }
Input& Component::input() const { return scene().runtime().input(); }
Random& Component::random() const { return scene().runtime().random(); }
Log& Component::log() const { return scene().runtime().log(); }

}  // namespace eng
