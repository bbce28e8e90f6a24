#pragma once
// Sound through SDL: our own mixer of float clips in SDL's audio callback (stereo float, 44.1 kHz).
// With no sound device (a server without sound) it falls back to SDL's dummy driver, which keeps
// voices running in real time without output, and failing that plays nothing; it never fails.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace eng {

class SdlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kRate = 44100;
  static constexpr std::size_t kMaxVoices = 64;

  // openOutput = false makes a device that only mixes on request (MixInto), for tests.
  explicit SdlAudioDevice(bool openOutput = true);
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  int Play(const ClipRef& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  int PlayOn(AudioChannel ch, const ClipRef& clip, float volume, bool loop) override;
  void SetChannelGain(AudioChannel ch, float gain) override;
  void SetPaused(bool paused) override;

  // Scales everything (0 mutes; voices still run their course).
  void SetMasterVolume(float v);
  // The SDL driver in use ("pulseaudio", "dummy", ...) or "none".
  const std::string& driver() const { return driver_; }
  bool hasOutput() const { return device_ != 0; }

  // Mixes the next frames into interleaved stereo out (what the audio callback does).
  void MixInto(float* out, int frames);

 private:
  // A streamed clip's samples near the play position, read ahead from its reader.
  struct StreamWindow {
    std::unique_ptr<ClipReader> reader;
    std::vector<float> buf;  // samples [start, start + size) of the endless (looping) stream
    std::size_t start = 0, size = 0;
    // Stream sample k (k >= start); reads on when k is past the window. No allocation.
    float At(std::size_t k);
  };
  struct Voice {
    int id = 0;
    ClipRef clip;
    double pos = 0;   // in clip samples
    double step = 1;  // clip samples per output frame
    float volume = 1;
    bool loop = false;
    AudioChannel channel = AudioChannel::Effects;
    bool done = false;  // set by the mixer; the main thread lets go of the clip
    std::unique_ptr<StreamWindow> stream;
    std::size_t rounds = 0;  // of a looping stream, played through
  };
  void MixStream(Voice& v, float* out, int frames, float gain);
  static void Callback(void* self, std::uint8_t* stream, int len);
  void Lock() const;
  void Unlock() const;
  void Reap();  // main thread, locked: drops finished voices
  int Start(AudioChannel ch, const ClipRef& clip, float volume, bool loop);

  std::uint32_t device_ = 0;
  bool mixing_ = false;  // voices advance (an open device, or mixing on request)
  bool subsystemStarted_ = false;
  std::string driver_ = "none";
  int rate_ = kRate;
  std::vector<Voice> voices_;
  float master_ = 1;
  int nextId_ = 0;
};

}  // namespace eng
