#include "platform/hosts/sdl/sdl_audio.hpp"

#include "platform/hosts/sdl/sdl_library.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Samples of a stream read ahead at a time: about a callback's worth.
constexpr std::size_t kStreamWindow = 2048;

// Opens the default output; the caller has started the audio subsystem.
SDL_AudioDeviceID OpenOutput(void* self, void (*cb)(void*, Uint8*, int)) {
  SDL_AudioSpec want{};
  want.freq = SdlAudioDevice::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = cb;
  want.userdata = self;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(bool openOutput) {
  voices_.reserve(kMaxVoices);
  if (!openOutput) {
    mixing_ = true;
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    subsystemStarted_ = true;
    device_ = OpenOutput(this, &SdlAudioDevice::Callback);
  }
  if (device_ == 0) {
    // No usable sound device: SDL's dummy driver still consumes sound in real time, so voices end
    // when they would have ended with sound.
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      subsystemStarted_ = true;
      device_ = OpenOutput(this, &SdlAudioDevice::Callback);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // back to $SDL_AUDIODRIVER or the default
  }
  if (device_ != 0) {
    mixing_ = true;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    SDL_PauseAudioDevice(device_, 0);
  } else if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Lock() const {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}
void SdlAudioDevice::Unlock() const {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Reap() {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
                voices_.end());
}

int SdlAudioDevice::Play(const ClipRef& clip, float volume, bool loop) {
  return Start(AudioChannel::Effects, clip, volume, loop);
}

int SdlAudioDevice::PlayOn(AudioChannel ch, const ClipRef& clip, float volume, bool loop) {
  return Start(ch, clip, volume, loop);
}

void SdlAudioDevice::SetChannelGain(AudioChannel ch, float gain) {
  Lock();
  AudioDevice::SetChannelGain(ch, gain);
  Unlock();
}

void SdlAudioDevice::SetPaused(bool paused) {
  Lock();
  AudioDevice::SetPaused(paused);
  Unlock();
}

int SdlAudioDevice::Start(AudioChannel ch, const ClipRef& clip, float volume, bool loop) {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
  int id = ++nextId_;
  if (!mixing_) return id;  // nothing can sound: the voice is over at once
  Voice v;
  v.id = id;
  v.clip = clip;
  if (clip->stream) {
    // Made here, on the main thread: the mixer only reads on.
    v.stream = std::make_unique<StreamWindow>();
    v.stream->reader = clip->stream->Open();
    v.stream->buf.resize(kStreamWindow);
  }
  v.step = static_cast<double>(clip->sampleRate) / rate_;
  v.volume = std::max(0.0f, volume);
  v.loop = loop;
  v.channel = ch;
  Lock();
  Reap();
  if (voices_.size() >= kMaxVoices) {
    // Make room by cutting the oldest one-shot; looping voices (music) keep playing.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.loop; });
    if (oldest == voices_.end()) {
      Unlock();
      return 0;
    }
    voices_.erase(oldest);
  }
  voices_.push_back(std::move(v));
  Unlock();
  return id;
}

void SdlAudioDevice::Stop(int voice) {
  Lock();
  for (auto& v : voices_)
    if (v.id == voice) v.done = true;
  Reap();
  Unlock();
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  Lock();
  bool playing = std::any_of(voices_.begin(), voices_.end(),
                             [voice](const Voice& v) { return v.id == voice && !v.done; });
  Unlock();
  return playing;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  Lock();
  for (auto& v : voices_)
    if (v.id == voice) v.volume = std::max(0.0f, volume);
  Unlock();
}

void SdlAudioDevice::SetMasterVolume(float v) {
  Lock();
  master_ = std::clamp(v, 0.0f, 1.0f);
  Unlock();
}

float SdlAudioDevice::StreamWindow::At(std::size_t k) {
  if (k >= start + size) {
    const std::size_t end = start + size;  // the reader's next sample
    // The last sample stays: a step of under one sample may look back at it.
    const bool keepLast = size > 0 && k == end;
    const float last = keepLast ? buf[size - 1] : 0.0f;
    for (std::size_t skip = k - end; skip > 0;) {
      const std::size_t n = std::min(skip, buf.size());
      reader->Read(buf.data(), n);
      skip -= n;
    }
    if (keepLast) {
      buf[0] = last;
      reader->Read(buf.data() + 1, buf.size() - 1);
      start = k - 1;
    } else {
      reader->Read(buf.data(), buf.size());
      start = k;
    }
    size = buf.size();
  }
  return k >= start ? buf[k - start] : buf[0];
}

void SdlAudioDevice::MixStream(Voice& v, float* out, int frames, float gain) {
  // The same sampling as a clip held whole (pos wraps the same way): the stream is the clip over and
  // over, so its sample k is the clip's k mod its length; a clip that does not loop holds its last
  // sample at the end.
  StreamWindow& w = *v.stream;
  const std::size_t count = v.clip->frames();
  const double n = static_cast<double>(count);
  for (int i = 0; i < frames; ++i) {
    const auto idx = static_cast<std::size_t>(v.pos);
    const float frac = static_cast<float>(v.pos - static_cast<double>(idx));
    const std::size_t k = v.rounds * count + idx;
    const float s0 = w.At(k);
    const float s1 = !v.loop && idx + 1 >= count ? s0 : w.At(k + 1);
    const float x = (s0 + (s1 - s0) * frac) * gain;
    out[2 * i] += x;
    out[2 * i + 1] += x;
    v.pos += v.step;
    if (v.pos >= n) {
      if (!v.loop) {
        v.done = true;
        break;
      }
      v.rounds += static_cast<std::size_t>(v.pos / n);
      v.pos = std::fmod(v.pos, n);
    }
  }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int len) {
  static_cast<SdlAudioDevice*>(self)->MixInto(reinterpret_cast<float*>(stream),
                                              len / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioDevice::MixInto(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  if (paused()) return;  // every voice waits where it is
  // Runs on the audio thread with the device locked: no allocation, no freeing (done voices are
  // only marked).
  for (auto& v : voices_) {
    if (v.done) continue;
    if (v.stream) {
      MixStream(v, out, frames, v.volume * master_ * channelGain(v.channel));
      continue;
    }
    const std::vector<float>& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    const float gain = v.volume * master_ * channelGain(v.channel);
    for (int i = 0; i < frames; ++i) {
      auto idx = static_cast<std::size_t>(v.pos);
      float frac = static_cast<float>(v.pos - static_cast<double>(idx));
      std::size_t next = idx + 1 < s.size() ? idx + 1 : (v.loop ? 0 : idx);
      float x = (s[idx] + (s[next] - s[idx]) * frac) * gain;
      out[2 * i] += x;
      out[2 * i + 1] += x;
      v.pos += v.step;
      if (v.pos >= n) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        v.pos = std::fmod(v.pos, n);
      }
    }
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace eng
