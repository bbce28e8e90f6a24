#pragma once
// The result screen's level-up: each level the experience bar gains shows "レベルアップ！" with the
// new level and title, popping in over the panel with a burst of stars, in the very frame in which
// the bar levels up. The panel's fanfare (ExpPanelSound) is its sound. It only watches the panel.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"

class LevelUpController;

class LevelUpShow : public eng::Component {
 public:
  LevelUpController* panel = nullptr;
  eng::SceneObject* banner = nullptr;   // hidden until the first level-up
  eng::TextLabel* levelText = nullptr;  // the new level and title
  eng::ParticleEffect* stars = nullptr;
  float showSeconds = 1.8f;

  // Every level shown, in order (one entry per level gained).
  const std::vector<int>& levelsShown() const { return shown_; }
  // The banner's scale and opacity at an age of its show.
  struct Look {
    float scale;
    float opacity;
  };
  static Look LookAt(float age, float showSeconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<int> shown_;
  int lastLevel_ = 0;
  float age_ = 0;
  bool showing_ = false;
};
