#include "progress/exp_panel_sound.hpp"

#include "platform/media/audio_source.hpp"
#include "progress/level_up_controller.hpp"

void ExpPanelSound::Start() {
  source_ = GetComponent<eng::AudioSource>();
  if (!panel) return;
  lastExp_ = panel->nowExp;
  lastLevel_ = panel->expLevel;
}

// Runs after the panel's own step (created after it), so it hears this frame's change.
void ExpPanelSound::Update() {
  if (!panel || !source_) return;
  if (panel->expLevel > lastLevel_) {
    source_->PlayOneShot(levelUpClip);
    frames_ = 0;
  } else if (panel->nowExp > lastExp_ && frames_++ % framesPerTick == 0) {
    source_->PlayOneShot(tickClip, 0.6f);
  }
  lastExp_ = panel->nowExp;
  lastLevel_ = panel->expLevel;
}
