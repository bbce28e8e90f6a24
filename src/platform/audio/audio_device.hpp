#pragma once
// What a host gives the engine to make sound. Voices are identified by small integers.
#include "platform/audio/audio_clip.hpp"

namespace eng {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a voice; returns its id (> 0), or 0 when nothing could be started.
  virtual int Play(const ClipRef& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

// A device that plays nothing but tracks voice lifetimes by game time (test host, muted runs).
class SilentAudioDevice : public AudioDevice {
 public:
  int Play(const ClipRef&, float, bool) override { return ++next_; }
  void Stop(int) override {}
  bool IsPlaying(int) const override { return false; }
  void SetVolume(int, float) override {}

 private:
  int next_ = 0;
};

}  // namespace eng
