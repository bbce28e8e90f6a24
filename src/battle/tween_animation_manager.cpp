#include "battle/tween_animation_manager.hpp"

#include "battle/move_tween.hpp"

void TweenAnimationManager::AddListAnimData(std::vector<AnimData> animData) {
  // An empty batch would never report an end and would hold up every later batch.
  if (animData.empty()) return;
  animQueue.push_back(std::move(animData));
}

void TweenAnimationManager::EndOne() {
  ++endAnimCount;
  if (endAnimCount == tweenAnimationCount) isTween = false;
}

void TweenAnimationManager::Update() {
  if (isTween || animQueue.empty()) return;
  endAnimCount = 0;
  isTween = true;
  std::vector<AnimData> batch = std::move(animQueue.front());
  animQueue.pop_front();
  tweenAnimationCount = static_cast<int>(batch.size());
  eng::Ref<TweenAnimationManager> self(this);
  for (const AnimData& d : batch) {
    eng::SceneObject* obj = d.targetObject.get();
    // A piece deleted while its move waited counts as moved.
    if (!obj || obj->isDestroyed()) {
      EndOne();
      continue;
    }
    auto* tween = obj->AddComponent<MoveTween>();
    tween->DoTween(obj->position(), d.targetPosition, d.duration, [self] {
      if (auto* m = self.get()) m->EndOne();
    });
  }
}
