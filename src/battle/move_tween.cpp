/*
 * Each frame places the object by the share of the duration that has passed, and reports through
 * the callback when the move ends or is cut short by destruction.
 */
#include "battle/move_tween.hpp"

#include "platform/core/scene_object.hpp"

void MoveTween::DoTween(eng::Vec3 from, eng::Vec3 to, float dur, std::function<void()> endcb) {
  fromPosition = from;
  toPosition = to;
  duration = dur;
  endCallBack = std::move(endcb);
  gameObject()->SetPosition(from);
  elapsedTime = 0;
  isTween = true;
}

void MoveTween::Update() {
  if (!isTween) return;
  elapsedTime += deltaTime();
  if (elapsedTime >= duration) {
    gameObject()->SetPosition(toPosition);
    // Cleared before the callback runs, so OnDestroy cannot report the same move again.
    isTween = false;
    if (endCallBack) endCallBack();
    gameObject()->RemoveComponent(this);
    return;
  }
  gameObject()->SetPosition(fromPosition + (toPosition - fromPosition) * (elapsedTime / duration));
}

void MoveTween::OnDestroy() {
  if (!isTween) return;
  isTween = false;
  if (endCallBack) endCallBack();
}
