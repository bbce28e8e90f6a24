#include "progress/level_up_show.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/level_up_controller.hpp"

LevelUpShow::Look LevelUpShow::LookAt(float age, float showSeconds) {
  // In large, settle, hold, fade out over the last quarter second.
  float scale = 1;
  if (age < 0.12f)
    scale = 0.4f + (1.15f - 0.4f) * (age / 0.12f);
  else if (age < 0.24f)
    scale = 1.15f - 0.15f * ((age - 0.12f) / 0.12f);
  const float fade = 0.25f;
  const float opacity = std::clamp((showSeconds - age) / fade, 0.0f, 1.0f);
  return {scale, opacity};
}

void LevelUpShow::Start() {
  if (banner) banner->SetActive(false);
  if (panel) lastLevel_ = panel->expLevel;
}

// Runs after the panel's own step (created after it), so a level-up shows in its own frame.
void LevelUpShow::Update() {
  if (!panel) return;
  if (panel->expLevel > lastLevel_) {
    for (int l = lastLevel_ + 1; l <= panel->expLevel; ++l) shown_.push_back(l);
    lastLevel_ = panel->expLevel;
    if (levelText) levelText->text = "Lv." + std::to_string(lastLevel_) + "　" + panel->playerData.name;
    if (stars) stars->Play();
    if (banner) banner->SetActive(true);
    showing_ = true;
    age_ = 0;
  } else if (showing_) {
    age_ += deltaTime();
  }
  if (!showing_ || !banner) return;
  if (age_ >= showSeconds) {
    showing_ = false;
    banner->SetActive(false);
    return;
  }
  const Look look = LookAt(age_, showSeconds);
  banner->scale = look.scale;
  banner->opacity = look.opacity;
}
