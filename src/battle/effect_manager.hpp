#pragma once
// The stage music start, the swap sound (every second swap of the battle) and the combo sound.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/media/media_fwd.hpp"

class StageManager;

class EffectManager : public eng::Component {
 public:
  StageManager* stageManager = nullptr;
  eng::AudioSource* seAudioSource = nullptr;
  eng::ClipRef exchangeSE;
  eng::ClipRef comboSE;
  bool soundBoolen = false;

  void BgmStarter();
  void ExchangeSEDown();
  void ComboSEDown();
};
