#pragma once
// Plays clips on the engine's audio device. Play() replaces what the source plays (and may loop);
// PlayOneShot() plays a clip once over whatever plays already.
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/core/component.hpp"

namespace eng {

class AudioSource : public Component {
 public:
  ClipRef clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = false;
  // Music or effects: which of the player's volumes governs it.
  AudioChannel channel = AudioChannel::Effects;

  void Play();
  void Stop();
  void PlayOneShot(const ClipRef& c, float volumeScale = 1.0f);
  [[nodiscard]] bool isPlaying() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int voice_ = 0;
  std::vector<int> oneShots_;
};

}  // namespace eng
