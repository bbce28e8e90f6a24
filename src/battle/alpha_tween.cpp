#include "battle/alpha_tween.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/ui/image.hpp"

void AlphaTween::Awake() { thisImage = GetComponent<eng::Image>(); }

void AlphaTween::SetAlpha(float alpha) {
  if (thisImage) thisImage->color.a = alpha;
}

void AlphaTween::DoTween(float fAlpha, float tAlpha, float dur, std::function<void()> eCallBack) {
  fromAlpha = fAlpha;
  toAlpha = tAlpha;
  duration = dur;
  endCallBack = std::move(eCallBack);
  SetAlpha(fAlpha);
  elapsedTime = 0;
  isTween = true;
}

void AlphaTween::Update() {
  if (!isTween) return;
  elapsedTime += deltaTime();
  if (elapsedTime < duration) {
    SetAlpha(fromAlpha + (toAlpha - fromAlpha) * elapsedTime / duration);
    return;
  }
  SetAlpha(toAlpha);
  isTween = false;
  // The callback may destroy the whole object; removing this component afterwards is still fine,
  // since both are only taken away at the end of the frame.
  auto cb = std::move(endCallBack);
  endCallBack = nullptr;
  if (cb) cb();
  gameObject()->RemoveComponent(this);
}
