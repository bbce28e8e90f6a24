/*
 * Plays the battle's sounds, with a short vibration on combos.
 */
#include "battle/effect_manager.hpp"

#include "battle/stage_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/audio_source.hpp"

void EffectManager::BgmStarter() {
  if (auto* bgm = stageManager->BgmAudioSource()) bgm->Play();
}

// The flag flips on each call: starting from false, the first swap is silent and the second
// sounds.
void EffectManager::ExchangeSEDown() {
  if (soundBoolen) {
    seAudioSource->PlayOneShot(exchangeSE);
    soundBoolen = false;
  } else {
    soundBoolen = true;
  }
}

void EffectManager::ComboSEDown() {
  seAudioSource->PlayOneShot(comboSE);
  engine().Vibrate(20);  // each combo a short tap, where the phone can vibrate
}
