/*
 * DoTween starts a fade and Update blends by elapsed time; the end callback runs just before the
 * removal.
 */
#pragma once
// Fades the opacity of its object's image, then removes itself.
#include <functional>

#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"

class AlphaTween : public eng::Component {
 public:
  eng::Image* thisImage = nullptr;
  float fromAlpha = 1;
  float toAlpha = 0;
  float duration = 0;
  std::function<void()> endCallBack;
  bool isTween = false;
  float elapsedTime = 0;

  // A dur of 0 jumps to tAlpha on the next Update.
  void DoTween(float fAlpha, float tAlpha, float dur, std::function<void()> eCallBack);
  void SetAlpha(float alpha);

 protected:
  void Awake() override;
  void Update() override;
};
