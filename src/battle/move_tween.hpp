#pragma once
// Moves its object in a straight line at constant speed, then removes itself.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class MoveTween : public eng::Component {
 public:
  eng::Vec3 fromPosition;
  eng::Vec3 toPosition;
  float duration = 0;
  bool isTween = false;
  float elapsedTime = 0;
  std::function<void()> endCallBack;

  void DoTween(eng::Vec3 from, eng::Vec3 to, float dur, std::function<void()> endcb);

 protected:
  void Update() override;
  // Destroyed with its object before the end: the move still reports, so its batch can finish.
  void OnDestroy() override;
};
