#include "art/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace art::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// One cycle of a sine in a table: far cheaper than std::sin per sample, and exact enough for music.
struct SineTable {
  static constexpr int kSize = 4096;
  std::array<float, kSize + 1> v{};
  SineTable() {
    for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  float At(float phase) const {  // phase in cycles, 0..1
    const float x = phase * kSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return v[i] + (v[i + 1] - v[i]) * f;
  }
};
const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Softens the jump of a naive square or saw (PolyBLEP), which keeps high notes from sounding harsh.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    const float x = t / dt;
    return x + x - x * x - 1.0f;
  }
  if (t > 1.0f - dt) {
    const float x = (t - 1.0f) / dt;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed * 2654435761u + 1u) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t s_;
};

template <Wave W>
inline float Osc(float phase, float dt, float duty, Noise& noise, const SineTable& sine) {
  if constexpr (W == Wave::Sine) {
    return sine.At(phase);
  } else if constexpr (W == Wave::Triangle) {
    return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
  } else if constexpr (W == Wave::Square) {
    float v = phase < duty ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    float p2 = phase - duty;
    if (p2 < 0) p2 += 1;
    v -= PolyBlep(p2, dt);
    return v * 0.7f;
  } else if constexpr (W == Wave::Saw) {
    return 2 * phase - 1 - PolyBlep(phase, dt);
  } else {
    return noise.Next();
  }
}

void Ensure(Buffer& out, std::size_t n) {
  if (out.size() < n) out.resize(n, 0.0f);
}

std::size_t ToIndex(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5); }

}  // namespace

float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

int NoteNumber(const std::string& name) {
  if (name.size() < 2) return -1;
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int n = base[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') {
    n += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = name[i] - '0';
  return 12 * (octave + 1) + n;
}

float EnvLevel(const Env& e, float t, float hold) {
  auto held = [&](float x) {
    if (x < e.attack) return x / std::max(e.attack, 1e-5f);
    x -= e.attack;
    if (x < e.decay) return 1.0f - (1.0f - e.sustain) * (x / std::max(e.decay, 1e-5f));
    return e.sustain;
  };
  if (t < hold) return held(t);
  const float r = t - hold;
  if (r >= e.release) return 0.0f;
  return held(hold) * (1.0f - r / std::max(e.release, 1e-5f));
}

namespace {

// The note's inner loop, made once per wave shape so that the oscillator is inlined.
template <Wave W>
void RenderNote(float* out, std::size_t n, std::uint32_t seed, float hz, float hold, const Voice& v) {
  constexpr Wave kOctave = W == Wave::Noise ? Wave::Sine : W;
  Noise noise(seed);
  const SineTable& sine = Sine();
  const float detuneRatio = v.detune != 0 ? std::exp2(v.detune / 1200.0f) : 1.0f;
  const float lpA = v.lowpass > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * v.lowpass / kRate) : 1.0f;
  const float baseStep = hz / kRate;
  float ph = 0, ph2 = 0.25f, ph3 = 0;
  float lp1 = 0, lp2 = 0;
  float pitch = 1.0f;
  // Pitch and envelope move slowly: they are worked out every 16 samples, the envelope interpolated between.
  constexpr std::size_t kBlock = 16;
  float envA = 0, envB = EnvLevel(v.env, 0, hold);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = i & (kBlock - 1);
    if (j == 0) {
      const float t = static_cast<float>(i) / kRate;
      float semis = v.slide * t;
      if (v.vibratoDepth > 0 && t > v.vibratoDelay)
        semis += v.vibratoDepth * sine.At(std::fmod((t - v.vibratoDelay) * v.vibratoHz, 1.0f));
      pitch = std::exp2(semis / 12.0f);
      envA = envB;
      envB = EnvLevel(v.env, static_cast<float>(i + kBlock) / kRate, hold);
    }
    const float env = envA + (envB - envA) * (static_cast<float>(j) / kBlock);
    const float dt = std::min(0.45f, baseStep * pitch);
    float s = Osc<W>(ph, dt, v.duty, noise, sine);
    ph += dt;
    if (ph >= 1) ph -= 1;
    if (v.detune != 0) {
      const float dt2 = dt * detuneRatio;
      s = 0.5f * (s + Osc<W>(ph2, dt2, v.duty, noise, sine));
      ph2 += dt2;
      if (ph2 >= 1) ph2 -= 1;
    }
    if (v.octaveMix > 0) {
      const float dt3 = std::min(0.45f, dt * 2);
      s += v.octaveMix * Osc<kOctave>(ph3, dt3, v.duty, noise, sine);
      ph3 += dt3;
      if (ph3 >= 1) ph3 -= 1;
    }
    if (v.lowpass > 0) {
      lp1 += lpA * (s - lp1);
      lp2 += lpA * (lp1 - lp2);
      s = lp2;
    }
    out[i] += s * v.gain * env;
  }
}

}  // namespace

void AddNote(Buffer& out, double start, float hz, float hold, const Voice& v) {
  const float total = hold + v.env.release;
  const std::size_t s0 = ToIndex(start);
  const std::size_t n = static_cast<std::size_t>(total * kRate);
  Ensure(out, s0 + n);
  const std::uint32_t seed = static_cast<std::uint32_t>(s0) ^ static_cast<std::uint32_t>(hz * 100);
  float* dst = out.data() + s0;
  switch (v.wave) {
    case Wave::Sine:
      RenderNote<Wave::Sine>(dst, n, seed, hz, hold, v);
      break;
    case Wave::Triangle:
      RenderNote<Wave::Triangle>(dst, n, seed, hz, hold, v);
      break;
    case Wave::Square:
      RenderNote<Wave::Square>(dst, n, seed, hz, hold, v);
      break;
    case Wave::Saw:
      RenderNote<Wave::Saw>(dst, n, seed, hz, hold, v);
      break;
    case Wave::Noise:
      RenderNote<Wave::Noise>(dst, n, seed, hz, hold, v);
      break;
  }
}

void AddKick(Buffer& out, double start, float gain) {
  const std::size_t s0 = ToIndex(start), n = static_cast<std::size_t>(0.32 * kRate);
  Ensure(out, s0 + n);
  float ph = 0;
  float amp = 1, f = 170;
  const float ampK = std::exp(-1.0f / (0.09f * kRate)), fK = std::exp(-1.0f / (0.03f * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float fade = i + 400 > n ? static_cast<float>(n - i) / 400.0f : 1.0f;
    const float click = i < 60 ? (1.0f - i / 60.0f) * 0.4f : 0.0f;
    out[s0 + i] += gain * (amp * Sine().At(ph) + click) * fade;
    ph += (45 + f) / kRate;
    if (ph >= 1) ph -= 1;
    amp *= ampK;
    f *= fK;
  }
}

void AddSnare(Buffer& out, double start, float gain) {
  const std::size_t s0 = ToIndex(start), n = static_cast<std::size_t>(0.2 * kRate);
  Ensure(out, s0 + n);
  Noise noise(static_cast<std::uint32_t>(s0) + 7);
  float ph = 0;
  float namp = 1, tamp = 1, lp = 0;
  const float nK = std::exp(-1.0f / (0.045f * kRate)), tK = std::exp(-1.0f / (0.03f * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float x = noise.Next();
    lp += 0.25f * (x - lp);
    const float hp = x - lp;  // a bright rattle without the low rumble
    out[s0 + i] += gain * (0.75f * namp * hp + 0.5f * tamp * Sine().At(ph));
    ph += 190.0f / kRate;
    if (ph >= 1) ph -= 1;
    namp *= nK;
    tamp *= tK;
  }
}

void AddHat(Buffer& out, double start, float gain, float decay) {
  const std::size_t s0 = ToIndex(start), n = static_cast<std::size_t>(decay * 5 * kRate);
  Ensure(out, s0 + n);
  Noise noise(static_cast<std::uint32_t>(s0) + 13);
  float amp = 1, lp = 0;
  const float k = std::exp(-1.0f / (decay * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float x = noise.Next();
    lp += 0.6f * (x - lp);
    out[s0 + i] += gain * amp * (x - lp);
    amp *= k;
  }
}

void AddNoiseSweep(Buffer& out, double start, float seconds, float fromHz, float toHz, float gain, float q,
                   std::uint32_t seed) {
  const std::size_t s0 = ToIndex(start), n = static_cast<std::size_t>(seconds * kRate);
  Ensure(out, s0 + n);
  Noise noise(seed);
  float low = 0, band = 0;
  const float damp = 1.0f / std::max(0.3f, q);
  float g = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / n;
    if ((i & 15) == 0) {
      const float hz = fromHz * std::pow(toHz / fromHz, t);
      g = 2.0f * std::sin(3.14159265f * std::min(hz, 7000.0f) / kRate);  // the filter is unstable higher up
    }
    // Chamberlin state-variable filter, band-pass output.
    const float x = noise.Next();
    low += g * band;
    const float high = x - low - damp * band;
    band += g * high;
    const float env = std::min(1.0f, t * 20.0f) * (1.0f - t);
    out[s0 + i] += gain * band * env;
  }
}

void AddPattern(Buffer& out, double start, double stepSeconds, const std::string& steps, const Voice& v,
                int transpose, float gate) {
  std::istringstream in(steps);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const int note = NoteNumber(tokens[i]);
    if (note < 0) continue;
    std::size_t len = 1;
    while (i + len < tokens.size() && tokens[i + len] == "-") ++len;
    const double length = len * stepSeconds;
    const float hold = static_cast<float>(std::max(0.01, length * gate - v.env.release * 0.5));
    AddNote(out, start + i * stepSeconds, MidiToHz(static_cast<float>(note + transpose)), hold, v);
  }
}

void AddDrums(Buffer& out, double start, double stepSeconds, const std::string& steps, float gain) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const double t = start + i * stepSeconds;
    switch (steps[i]) {
      case 'k':
        AddKick(out, t, gain);
        break;
      case 's':
        AddSnare(out, t, gain * 0.7f);
        break;
      case 'x':
        AddSnare(out, t, gain * 0.35f);
        break;
      case 'h':
        AddHat(out, t, gain * 0.25f);
        break;
      case 'o':
        AddHat(out, t, gain * 0.25f, 0.09f);
        break;
      default:
        break;
    }
  }
}

Buffer Silence(float seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }

void Mix(Buffer& into, const Buffer& from, double start, float gain) {
  const std::size_t s0 = ToIndex(start);
  Ensure(into, s0 + from.size());
  for (std::size_t i = 0; i < from.size(); ++i) into[s0 + i] += from[i] * gain;
}

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  if (m < 1e-6f) return;
  const float k = peak / m;
  for (float& x : b) x *= k;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
  const std::size_t ni = std::min(b.size(), static_cast<std::size_t>(inSeconds * kRate));
  const std::size_t no = std::min(b.size(), static_cast<std::size_t>(outSeconds * kRate));
  for (std::size_t i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
  for (std::size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

eng::AudioClip ToClip(std::string name, Buffer b) {
  eng::AudioClip c;
  c.name = std::move(name);
  c.sampleRate = kRate;
  for (float& x : b) x = std::clamp(x, -1.0f, 1.0f);
  c.samples = std::move(b);
  return c;
}

}  // namespace art::synth
