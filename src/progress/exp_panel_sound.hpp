#pragma once
// The experience panel's sounds: a soft tick while the bar counts up, a fanfare at each level-up.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/media/media_fwd.hpp"

class LevelUpController;

class ExpPanelSound : public eng::Component {
 public:
  LevelUpController* panel = nullptr;
  eng::ClipRef tickClip;
  eng::ClipRef levelUpClip;
  int framesPerTick = 4;  // the bar moves every frame; a tick on each would buzz

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::AudioSource* source_ = nullptr;
  int lastExp_ = 0;
  int lastLevel_ = 0;
  int frames_ = 0;
};
