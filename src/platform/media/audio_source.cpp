#include "platform/media/audio_source.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/engine_probe.hpp"

namespace eng {

namespace {
int StartVoice(Engine& e, AudioChannel ch, const ClipRef& c, float volume, bool loop) {
  // Every start is told to the probe, muted or not, so that runs without sound still show what was heard.
  if (EngineProbe* probe = e.probe()) probe->NoteSoundPlayed(c->name);
  return e.audioDevice().PlayOn(ch, c, e.muted ? 0.0f : volume, loop);
}
}  // namespace

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  voice_ = StartVoice(engine(), channel, clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ > 0) engine().audioDevice().Stop(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const ClipRef& c, float volumeScale) {
  if (!c) return;
  AudioDevice& dev = engine().audioDevice();
  // Forget the one-shots that have ended, so that the list stays as short as what sounds.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [&](int v) { return !dev.IsPlaying(v); }),
      oneShots_.end());
  if (const int v = StartVoice(engine(), channel, c, volume * volumeScale, false); v > 0)
    oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const { return voice_ > 0 && engine().audioDevice().IsPlaying(voice_); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  Stop();
  AudioDevice& dev = engine().audioDevice();
  for (int v : oneShots_) dev.Stop(v);
  oneShots_.clear();
}

}  // namespace eng
