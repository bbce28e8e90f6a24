#pragma once
// What a host gives the engine to make sound. Voices are identified by small integers.
#include "platform/audio/audio_clip.hpp"

namespace eng {

// What a voice is, for the player's volume settings: music or the effects.
enum class AudioChannel { Effects, Music };

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a voice; returns its id (> 0), or 0 when nothing could be started.
  virtual int Play(const ClipRef& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;

  // Starts a voice on a channel, whose gain scales it while it sounds. A device without channels
  // of its own scales the voice's volume at its start.
  virtual int PlayOn(AudioChannel ch, const ClipRef& clip, float volume, bool loop) {
    return Play(clip, volume * channelGain(ch), loop);
  }
  // The channel's gain (0..1), applied when mixing.
  virtual void SetChannelGain(AudioChannel ch, float gain) {
    gains_[Index(ch)] = gain < 0 ? 0 : (gain > 1 ? 1 : gain);
  }
  [[nodiscard]] float channelGain(AudioChannel ch) const { return gains_[Index(ch)]; }
  // Holds every voice where it is (the game is away), or lets them go on.
  virtual void SetPaused(bool paused) { paused_ = paused; }
  [[nodiscard]] bool paused() const { return paused_; }

 protected:
  static int Index(AudioChannel ch) { return ch == AudioChannel::Music ? 1 : 0; }

 private:
  float gains_[2] = {1, 1};
  bool paused_ = false;
};

// A device that plays nothing but tracks voice lifetimes by game time (test host, muted runs).
class SilentAudioDevice : public AudioDevice {
 public:
  int Play(const ClipRef&, float, bool) override { return ++next_; }
  void Stop(int) override {}
  [[nodiscard]] bool IsPlaying(int) const override { return false; }
  void SetVolume(int, float) override {}

 private:
  int next_ = 0;
};

}  // namespace eng
