#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::AudioClip;
using eng::ClipRef;
using eng::SdlAudioDevice;

ClipRef Constant(float value, int samples, int rate = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->name = "tone";
  c->sampleRate = rate;
  c->samples.assign(static_cast<std::size_t>(samples), value);
  return c;
}

// Mixes frames and returns the left channel.
std::vector<float> Mix(SdlAudioDevice& dev, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  dev.MixInto(out.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) {
    EXPECT_FLOAT_EQ(out[2 * i], out[2 * i + 1]);  // mono clips sound on both sides
    left.push_back(out[2 * i]);
  }
  return left;
}

TEST(SdlAudioMixer, OneShotPlaysAtItsVolumeAndEnds) {
  SdlAudioDevice dev(false);
  int v = dev.Play(Constant(0.8f, 100), 0.5f, false);
  ASSERT_GT(v, 0);
  auto a = Mix(dev, 64);
  EXPECT_NEAR(a[0], 0.4f, 1e-6);
  EXPECT_NEAR(a[63], 0.4f, 1e-6);
  EXPECT_TRUE(dev.IsPlaying(v));
  auto b = Mix(dev, 64);
  EXPECT_NEAR(b[35], 0.4f, 1e-6);  // sample 99, the last
  EXPECT_FLOAT_EQ(b[36], 0.0f);
  EXPECT_FALSE(dev.IsPlaying(v));
}

// A stream that serves the samples of a clip held whole, round and round.
class PcmStream final : public eng::ClipStream {
 public:
  explicit PcmStream(std::vector<float> s) : s_(std::move(s)) {}
  std::size_t frames() const override { return s_.size(); }
  std::unique_ptr<eng::ClipReader> Open() const override { return std::make_unique<Reader>(s_); }

 private:
  struct Reader final : eng::ClipReader {
    explicit Reader(const std::vector<float>& s) : s(s) {}
    void Read(float* out, std::size_t n) override {
      for (std::size_t i = 0; i < n; ++i, pos = (pos + 1) % s.size()) out[i] = s[pos];
    }
    const std::vector<float>& s;
    std::size_t pos = 0;
  };
  std::vector<float> s_;
};

// The player's volumes scale music and effects apart, also for voices already sounding; away,
// every voice holds where it is and goes on from there.
TEST(SdlAudioMixer, ChannelGainsScaleTheirOwnVoicesAndAPauseHoldsThem) {
  SdlAudioDevice dev(false);
  const int music = dev.PlayOn(eng::AudioChannel::Music, Constant(0.5f, 1000), 1.0f, true);
  const int se = dev.PlayOn(eng::AudioChannel::Effects, Constant(0.25f, 100), 1.0f, false);
  ASSERT_GT(music, 0);
  ASSERT_GT(se, 0);
  EXPECT_NEAR(Mix(dev, 10)[0], 0.75f, 1e-6);
  dev.SetChannelGain(eng::AudioChannel::Music, 0.5f);
  EXPECT_NEAR(Mix(dev, 10)[0], 0.25f + 0.25f, 1e-6);
  dev.SetChannelGain(eng::AudioChannel::Effects, 0.0f);
  EXPECT_NEAR(Mix(dev, 10)[0], 0.25f, 1e-6);
  dev.SetChannelGain(eng::AudioChannel::Effects, 1.0f);
  dev.SetPaused(true);
  EXPECT_FLOAT_EQ(Mix(dev, 500)[0], 0.0f);
  EXPECT_TRUE(dev.IsPlaying(se)) << "a held voice does not run its course";
  dev.SetPaused(false);
  // 30 of the effect's 100 samples had sounded before the pause: 70 are left.
  auto a = Mix(dev, 80);
  EXPECT_NEAR(a[69], 0.5f, 1e-6);
  EXPECT_NEAR(a[70], 0.25f, 1e-6);
  // Music made as it plays obeys its channel like music held whole.
  auto song = std::make_shared<AudioClip>();
  song->sampleRate = 44100;
  song->stream = std::make_shared<PcmStream>(std::vector<float>(4096, 0.5f));
  dev.PlayOn(eng::AudioChannel::Music, song, 1.0f, true);
  EXPECT_NEAR(Mix(dev, 10)[0], 0.25f + 0.25f, 1e-6);  // both at the music's half
}

TEST(SdlAudioMixer, LoopStopVolumeAndResampling) {
  SdlAudioDevice dev(false);
  int loop = dev.Play(Constant(0.25f, 10), 1.0f, true);
  Mix(dev, 1000);
  EXPECT_TRUE(dev.IsPlaying(loop));
  dev.SetVolume(loop, 2.0f);
  EXPECT_NEAR(Mix(dev, 1)[0], 0.5f, 1e-6);
  dev.Stop(loop);
  EXPECT_FALSE(dev.IsPlaying(loop));
  EXPECT_FLOAT_EQ(Mix(dev, 1)[0], 0.0f);

  // A clip at half the output rate lasts twice as many output frames.
  int slow = dev.Play(Constant(0.1f, 100, 22050), 1.0f, false);
  Mix(dev, 199);
  EXPECT_TRUE(dev.IsPlaying(slow));
  Mix(dev, 2);
  EXPECT_FALSE(dev.IsPlaying(slow));

  // Voices add up and the sum is limited; a muted device still lets voices end.
  dev.Play(Constant(0.7f, 50), 1.0f, false);
  dev.Play(Constant(0.7f, 50), 1.0f, false);
  EXPECT_FLOAT_EQ(Mix(dev, 1)[0], 1.0f);
  dev.SetMasterVolume(0);
  int quiet = dev.Play(Constant(0.7f, 10), 1.0f, false);
  EXPECT_FLOAT_EQ(Mix(dev, 20)[0], 0.0f);
  EXPECT_FALSE(dev.IsPlaying(quiet));

  EXPECT_EQ(dev.Play(nullptr, 1, false), 0);
  EXPECT_EQ(dev.Play(Constant(0, 0), 1, false), 0);
}

TEST(SdlAudioMixer, FullVoiceTableCutsTheOldestOneShot) {
  SdlAudioDevice dev(false);
  int music = dev.Play(Constant(0.1f, 1000), 1, true);
  int first = dev.Play(Constant(0.1f, 1000), 1, false);
  for (std::size_t i = 2; i < SdlAudioDevice::kMaxVoices; ++i) dev.Play(Constant(0.1f, 1000), 1, false);
  int extra = dev.Play(Constant(0.1f, 1000), 1, false);
  EXPECT_GT(extra, 0);
  EXPECT_TRUE(dev.IsPlaying(music));
  EXPECT_FALSE(dev.IsPlaying(first));
  EXPECT_TRUE(dev.IsPlaying(extra));
}

// A streamed clip sounds exactly as the same samples held whole: looping or not, resampled or not,
// with the stream read ahead across many callbacks.
TEST(SdlAudioMixer, StreamedClipSoundsAsTheSameSamplesHeldWhole) {
  std::vector<float> ramp(5000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 997) / 997.0f - 0.5f;
  for (int rate : {44100, 22050, 48000})
    for (bool loop : {false, true}) {
      SCOPED_TRACE(std::to_string(rate) + (loop ? " loop" : " once"));
      auto whole = std::make_shared<AudioClip>();
      whole->sampleRate = rate;
      whole->samples = ramp;
      auto streamed = std::make_shared<AudioClip>();
      streamed->sampleRate = rate;
      streamed->stream = std::make_shared<PcmStream>(ramp);
      SdlAudioDevice a(false), b(false);
      const int va = a.Play(whole, 0.7f, loop), vb = b.Play(streamed, 0.7f, loop);
      ASSERT_GT(vb, 0);
      for (int block : {1024, 1, 333, 4096, 1024, 1024, 1024, 4096}) {
        EXPECT_EQ(Mix(a, block), Mix(b, block));
        EXPECT_EQ(a.IsPlaying(va), b.IsPlaying(vb));
      }
      EXPECT_EQ(b.IsPlaying(vb), loop);
    }
}

TEST(SdlAudioDevice, UnknownDriverFallsBackToSilentOutput) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudioDevice dev;
    int v = dev.Play(Constant(0.1f, 44100), 1, false);
    EXPECT_GT(v, 0);
    if (dev.hasOutput()) {
      EXPECT_EQ(dev.driver(), "dummy");
      EXPECT_TRUE(dev.IsPlaying(v));  // a second of sound is still running
    } else {
      EXPECT_FALSE(dev.IsPlaying(v));
    }
    dev.Stop(v);
    EXPECT_FALSE(dev.IsPlaying(v));
  }
  if (before)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
#endif  // PB_HAVE_SDL
