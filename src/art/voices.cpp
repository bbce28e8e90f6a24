#include "art/voices.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/asset_names.hpp"
#include "art/raster.hpp"
#include "art/synth.hpp"

namespace art {
namespace {

using namespace synth;

struct Timbre {
  float baseHz;
  float syllable;    // seconds per syllable
  float formantK;    // formant scale (smaller heads sound higher)
  bool buzzy;        // square source instead of saw
  float vibrato;     // semitones
  float brightness;  // level of the upper formant
};

const Timbre kTimbres[kVoiceCharacters] = {
    {640, 0.11f, 1.25f, false, 0.25f, 0.7f},  // cat: bright and quick
    {760, 0.09f, 1.35f, false, 0.15f, 0.8f},  // bunny: high and bouncy
    {430, 0.12f, 1.1f, false, 0.6f, 0.5f},    // penguin: wobbly
    {290, 0.14f, 1.0f, true, 0.2f, 0.45f},    // frog: croaky
    {520, 0.15f, 1.05f, false, 0.1f, 0.35f},  // panda: soft and slow
};

struct Vowel {
  float f1, f2;
};
const Vowel kVowels[] = {{850, 1250}, {320, 2500}, {360, 1000}, {520, 2000}, {520, 880}};  // a i u e o

const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};  // a major pentatonic: always friendly

// Chamberlin state-variable band-pass.
struct BandPass {
  float low = 0, band = 0, g = 0, damp = 0.3f;
  void Set(float hz, float q) {
    g = 2.0f * std::sin(3.14159265f * std::min(hz, 7000.0f) / kRate);
    damp = 1.0f / q;
  }
  float Run(float x) {
    low += g * band;
    const float high = x - low - damp * band;
    band += g * high;
    return band;
  }
};

}  // namespace

eng::AudioClip MakeVoice(int character, int phrase) {
  const int c = std::clamp(character, 1, kVoiceCharacters);
  const int e = std::clamp(phrase, 0, kVoicePhrases - 1);
  const Timbre& tb = kTimbres[c - 1];
  Rng rng(static_cast<std::uint32_t>(c * 977 + e * 131 + 17));
  const int syllables = 4 + static_cast<int>(rng.Next() % 4) + (e % 2);
  int degree = static_cast<int>(rng.Next() % 3) + 1;
  const bool endUp = ((c + e) % 2) == 0;  // some phrases end like a question, some like a sigh

  Buffer out;
  double t = 0.02;
  std::uint32_t noiseState = static_cast<std::uint32_t>(c * 31 + e * 7 + 1);
  for (int s = 0; s < syllables; ++s) {
    const bool last = s == syllables - 1;
    degree = std::clamp(degree + static_cast<int>(rng.Next() % 5) - 2, 0, 7);
    const float semis = static_cast<float>(kScale[degree]);
    const float hz = tb.baseHz * std::exp2(semis / 12.0f);
    const float bend = last ? (endUp ? 4.0f : -5.0f) : rng.Range(-1.0f, 1.0f);
    const float len = tb.syllable * (last ? 2.2f : rng.Range(0.8f, 1.2f));
    const Vowel& vw = kVowels[rng.Next() % 5];
    const bool consonant = rng.Unit() < 0.6f;
    BandPass b1, b2;
    b1.Set(vw.f1 * tb.formantK, 5);
    b2.Set(vw.f2 * tb.formantK, 7);
    const std::size_t s0 = static_cast<std::size_t>(t * kRate);
    const std::size_t n = static_cast<std::size_t>(len * kRate);
    if (out.size() < s0 + n) out.resize(s0 + n, 0.0f);
    double ph = 0;
    float pitch = 1;
    for (std::size_t i = 0; i < n; ++i) {
      const float u = static_cast<float>(i) / n;
      const float tt = static_cast<float>(i) / kRate;
      if ((i & 15) == 0)
        pitch = std::exp2((bend * u + tb.vibrato * std::sin(6.2831853f * 7.0f * tt)) / 12.0f);
      const double dt = hz * pitch / kRate;
      float src = tb.buzzy ? (ph < 0.5 ? 0.7f : -0.7f) : static_cast<float>(2 * ph - 1);
      ph += dt;
      if (ph >= 1) ph -= 1;
      // A breath of noise at the start of a syllable sounds like a consonant.
      noiseState ^= noiseState << 13;
      noiseState ^= noiseState >> 17;
      noiseState ^= noiseState << 5;
      const float noise = static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
      if (consonant && tt < 0.018f) src = src * 0.3f + noise * 0.9f;
      const float voiced = b1.Run(src) + tb.brightness * b2.Run(src) + 0.08f * src;
      const float env = std::min(1.0f, tt / 0.008f) * std::min(1.0f, (len - tt) / 0.03f);
      out[s0 + i] += voiced * env;
    }
    t += len * 0.92;
  }
  // A tiny chime closes every phrase, pitched to the character.
  Voice chime;
  chime.wave = Wave::Sine;
  chime.gain = 0.25f;
  chime.env = {0.002f, 0.18f, 0.0f, 0.05f};
  AddNote(out, t, tb.baseHz * 4.0f * std::exp2(kScale[(e + 2) % 8] / 12.0f), 0.15f, chime);
  out.resize(out.size() + kRate / 50, 0.0f);
  return FinishedClip(asset_names::Voice(c, e), std::move(out), 0.85f, 0.002f, 0.01f);
}

}  // namespace art
