#pragma once
// Plays a list of sound effects one by one, and a star sound, when the scene's animation calls it.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/media/media_fwd.hpp"

class SEController : public eng::Component {
 public:
  std::vector<eng::ClipRef> clips;
  eng::ClipRef starClip;
  eng::AudioSource* source = nullptr;
  int num = 0;

  void PlaySE();
  void PlayStarSE();

 protected:
  void Start() override;
};
