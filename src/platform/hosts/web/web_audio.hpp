#pragma once
// Sound through the page's WebAudio: each clip becomes an audio buffer once, each voice a buffer
// source with its own gain. Browsers keep sound suspended until the player first touches the page;
// until then one-shots are silent but still run their course in real time (as on a machine
// without a sound device), and looping music starts with the first touch.
#include <memory>
#include <unordered_map>

#include "platform/audio/audio_device.hpp"

namespace eng {

class WebAudioDevice final : public AudioDevice {
 public:
  WebAudioDevice() = default;
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;
  ~WebAudioDevice() override;

  int Play(const ClipRef& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  int PlayOn(AudioChannel ch, const ClipRef& clip, float volume, bool loop) override;
  void SetChannelGain(AudioChannel ch, float gain) override;
  void SetPaused(bool paused) override;

  // Scales everything (0 mutes; voices still run their course).
  void SetMasterVolume(float v);
  std::size_t uploadedClips() const { return buffers_.size(); }

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;  // tells a clip that died from a new one at the same address
    int id = 0;
  };
  int BufferFor(const ClipRef& clip);

  std::unordered_map<const AudioClip*, Buffer> buffers_;
  int nextVoice_ = 0;
};

}  // namespace eng
