/*
 * Steps through a clip list one entry per call, silent once it is used up; the star sound leaves
 * that position alone.
 */
#include "lottery/se_controller.hpp"

#include "platform/core/log.hpp"
#include "platform/media/audio_source.hpp"

void SEController::Start() { source = GetComponent<eng::AudioSource>(); }

void SEController::PlaySE() {
  if (num >= static_cast<int>(clips.size())) return;
  if (source) source->PlayOneShot(clips[static_cast<std::size_t>(num)]);
  // Moves on even without an audio source.
  num += 1;
  log().Info("sound" + std::to_string(num));
}

void SEController::PlayStarSE() {
  if (source) source->PlayOneShot(starClip);
}
