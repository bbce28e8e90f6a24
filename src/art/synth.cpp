/*
 * Synthesises sound as float samples at kRate. An Event is one note or drum hit that can be made
 * piece by piece: its factory fixes the start and length in samples, Restart sets the running
 * state, and Render adds the next samples to the output and stores where it stopped. The Add
 * functions render an event whole into a buffer that grows to fit, while a Sequence turns step
 * text into events and mixes them later. Samples are summed without a limit on the way, so Finish
 * or ToClip has to bring them into -1..1 at the end. The SSE2 branches repeat the arithmetic of
 * the plain loops, so a change to one belongs in the other.
 */
#include "art/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace art::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// One cycle of a sine in a table: far cheaper than std::sin per sample, and exact enough for music.
struct SineTable {
  static constexpr int kSize = 4096;
  // The extra entry is the right-hand neighbour of the last step: phase 0.9999 gives x = 4095.59
  // and reads v[4095] and v[4096].
  std::array<float, kSize + 1> v{};
  SineTable() {
    for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  float At(float phase) const {  // phase in cycles, 0..1
    // The phase must stay below 1, since 1 itself would read past the extra entry. The oscillator
    // loops wrap their phases for this.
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
  // t is the phase and dt the step per sample; only samples within one step of the wrap are
  // changed. The correction runs from -1 at the wrap to 0 one step later, and from 0 up to 1 in
  // the step before it. The two ranges stay apart as long as dt is below 0.5.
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
  explicit Noise(std::uint32_t seed) : s_(FirstState(seed)) {}
  // Spreads neighbouring seeds far apart. The added 1 turns seed 0 into state 1; from a state of 0
  // the shifts below would yield nothing but zeros.
  static std::uint32_t FirstState(std::uint32_t seed) { return seed * 2654435761u + 1u; }
  // Works on a state kept elsewhere (an event that is made piece by piece).
  static float Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 and taking away 1 gives -1 up to just
    // under 1.
    return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
  }
  float Next() { return Next(s_); }

 private:
  std::uint32_t s_;
};

// One sample of the wave at a phase in 0..1. Only the noise wave touches the noise state, and it
// ignores phase and step, so such a voice has no pitch.
template <Wave W>
inline float Osc(float phase, float dt, float duty, std::uint32_t& noise, const SineTable& sine) {
  if constexpr (W == Wave::Sine) {
    return sine.At(phase);
  } else if constexpr (W == Wave::Triangle) {
    return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
  } else if constexpr (W == Wave::Square) {
    float v = phase < duty ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    // The square falls at phase == duty, so the phase is shifted to put that edge at 0, and the
    // correction is subtracted because the jump goes down. With duty 0.2, phase 0.1 becomes -0.1
    // and wraps to 0.9.
    float p2 = phase - duty;
    if (p2 < 0) p2 += 1;
    v -= PolyBlep(p2, dt);
    return v * 0.7f;
  } else if constexpr (W == Wave::Saw) {
    return 2 * phase - 1 - PolyBlep(phase, dt);
  } else {
    return Noise::Next(noise);
  }
}

#if defined(__SSE2__)
// The oscillators four samples at a time, without a branch: the same operations on each sample as Osc
// (both sides of a choice worked out, one kept), so the same floats.
inline __m128 PolyBlep4(__m128 t, __m128 dt) {
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 low = _mm_cmplt_ps(t, dt), high = _mm_cmpgt_ps(t, _mm_sub_ps(one, dt));
  // With both masks empty the result would be zero anyway, so the two divisions are saved.
  if (_mm_movemask_ps(_mm_or_ps(low, high)) == 0) return _mm_setzero_ps();  // no sample near a jump
  const __m128 a = _mm_div_ps(t, dt), b = _mm_div_ps(_mm_sub_ps(t, one), dt);
  const __m128 rise = _mm_sub_ps(_mm_sub_ps(_mm_add_ps(a, a), _mm_mul_ps(a, a)), one);
  const __m128 fall = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(b, b), b), b), one);
  // Where both masks are set the low side wins, as the first if does in PolyBlep.
  return _mm_or_ps(_mm_and_ps(low, rise), _mm_andnot_ps(low, _mm_and_ps(high, fall)));
}

inline __m128 Select4(__m128 mask, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// Noise is left out, as each of its values needs the state left by the one before.
template <Wave W>
inline __m128 Osc4(__m128 phase, __m128 dt, __m128 duty, const SineTable& sine) {
  if constexpr (W == Wave::Sine) {
    const __m128 x = _mm_mul_ps(phase, _mm_set1_ps(static_cast<float>(SineTable::kSize)));
    // Truncates as the cast in SineTable::At does. SSE2 cannot load from four table positions at
    // once, so the indices are stored and looked up one by one.
    const __m128i i = _mm_cvttps_epi32(x);
    const __m128 f = _mm_sub_ps(x, _mm_cvtepi32_ps(i));
    alignas(16) int at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), i);
    const float* v = sine.v.data();
    const __m128 lo = _mm_setr_ps(v[at[0]], v[at[1]], v[at[2]], v[at[3]]);
    const __m128 hi = _mm_setr_ps(v[at[0] + 1], v[at[1] + 1], v[at[2] + 1], v[at[3] + 1]);
    return _mm_add_ps(lo, _mm_mul_ps(_mm_sub_ps(hi, lo), f));
  } else if constexpr (W == Wave::Triangle) {
    const __m128 four = _mm_mul_ps(_mm_set1_ps(4.0f), phase);
    return Select4(_mm_cmplt_ps(phase, _mm_set1_ps(0.5f)), _mm_sub_ps(four, _mm_set1_ps(1.0f)),
                   _mm_sub_ps(_mm_set1_ps(3.0f), four));
  } else if constexpr (W == Wave::Square) {
    const __m128 one = _mm_set1_ps(1.0f);
    __m128 v = Select4(_mm_cmplt_ps(phase, duty), one, _mm_set1_ps(-1.0f));
    v = _mm_add_ps(v, PolyBlep4(phase, dt));
    const __m128 p2 = _mm_sub_ps(phase, duty);
    v = _mm_sub_ps(v, PolyBlep4(Select4(_mm_cmplt_ps(p2, _mm_setzero_ps()), _mm_add_ps(p2, one), p2), dt));
    return _mm_mul_ps(v, _mm_set1_ps(0.7f));
  } else {
    static_assert(W == Wave::Saw);
    const __m128 line = _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(2.0f), phase), _mm_set1_ps(1.0f));
    return _mm_sub_ps(line, PolyBlep4(phase, dt));
  }
}
#endif

// Only ever grows the buffer, filling with silence. Growing may move the samples, so take pointers
// into the buffer after this call.
void Ensure(Buffer& out, std::size_t n) {
  if (out.size() < n) out.resize(n, 0.0f);
}

// Rounds to the nearest sample; a negative time counts as 0.
std::size_t ToIndex(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate + 0.5); }

}  // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880 Hz.
float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Reads a capital letter, an optional # or b, and one octave digit, ignoring what follows. "C4" is
// 12 * 5 + 0 = 60 and "F#4" is 60 + 5 + 1 = 66. The lowest readable name, "Cb0", is 11, so -1 can
// only mean "not a note"; Pattern relies on that for its rests.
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

// Level at t seconds into a note let go at hold: up to 1 over the attack, down to the sustain over
// the decay, then a straight fall to 0. With attack 0.01, decay 0.1, sustain 0.8, release 0.08 and
// hold 0.22, the level is 0.8 at 0.22 s and 0.4 at 0.26 s.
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
  // Falls from the level actually reached, not from the sustain, so a note let go during its
  // attack or decay does not jump.
  return held(hold) * (1.0f - r / std::max(e.release, 1e-5f));
}

Event Event::Note(double start, float hz, float hold, const Voice& v) {
  // The release comes on top of the hold, so a note sounds longer than the hold asked for.
  const float total = hold + v.env.release;
  Event e(Kind::Note, ToIndex(start), static_cast<std::size_t>(total * kRate));
  e.hz_ = hz;
  e.hold_ = hold;
  e.voice_ = v;
  // Seeded from start and pitch: the same note repeats the same noise on each rendering, which
  // keeps the output reproducible.
  e.seed_ = static_cast<std::uint32_t>(e.s0_) ^ static_cast<std::uint32_t>(hz * 100);
  // Has to come last, as it reads the seed, the envelope and the hold set above.
  e.Restart();
  return e;
}

Event Event::Kick(double start, float gain) {
  Event e(Kind::Kick, ToIndex(start), static_cast<std::size_t>(0.32 * kRate));
  e.gain_ = gain;
  e.Restart();
  return e;
}

Event Event::Snare(double start, float gain) {
  Event e(Kind::Snare, ToIndex(start), static_cast<std::size_t>(0.2 * kRate));
  e.gain_ = gain;
  e.seed_ = static_cast<std::uint32_t>(e.s0_) + 7;
  e.Restart();
  return e;
}

Event Event::Hat(double start, float gain, float decay) {
  // Five decay times leave under 1% of the level (e^-5), so a hat with decay 0.03 ends after 0.15
  // s without an audible cut.
  Event e(Kind::Hat, ToIndex(start), static_cast<std::size_t>(decay * 5 * kRate));
  e.gain_ = gain;
  e.decay_ = decay;
  // An offset other than the snare's gives the two different noise when they fall on the same
  // sample.
  e.seed_ = static_cast<std::uint32_t>(e.s0_) + 13;
  e.Restart();
  return e;
}

// Puts the event back to its first sample. The kinds share these fields: amp_ is the kick's, the
// hat's or the snare noise's level, and lp1_ is the filter memory of notes, snares and hats.
void Event::Restart() {
  i_ = 0;
  noise_ = Noise::FirstState(seed_);
  ph_ = ph3_ = lp1_ = lp2_ = 0;
  // A quarter cycle ahead, so the detuned oscillator does not start in step with the first.
  ph2_ = 0.25f;
  pitch_ = 1.0f;
  envA_ = 0;
  // The first block of a note moves envB_ into envA_, so envB_ must hold the level at time 0.
  envB_ = kind_ == Kind::Note ? EnvLevel(voice_.env, 0, hold_) : 0;
  amp_ = amp2_ = 1;
  f_ = 170;
}

void Event::Render(float* out, std::size_t n) {
  // Cuts the request to what is left of the event. The inner min keeps the unsigned subtraction
  // from wrapping, and the loops behind this call rely on the count being in range.
  n = std::min(n, n_ - std::min(i_, n_));
  if (n == 0) return;
  switch (kind_) {
    case Kind::Note:
      switch (voice_.wave) {
        case Wave::Sine:
          return RunNote<Wave::Sine>(out, n);
        case Wave::Triangle:
          return RunNote<Wave::Triangle>(out, n);
        case Wave::Square:
          return RunNote<Wave::Square>(out, n);
        case Wave::Saw:
          return RunNote<Wave::Saw>(out, n);
        case Wave::Noise:
          return RunNote<Wave::Noise>(out, n);
      }
      return;
    case Kind::Kick:
      return RunKick(out, n);
    case Kind::Snare:
      return RunSnare(out, n);
    case Kind::Hat:
      return RunHat(out, n);
  }
}

// The note's inner loop, made once per wave shape (and once more for a plain voice: no second or
// octave oscillator, no filter) so that the oscillator is inlined and a plain note tests nothing per
// sample. The state lives in locals while it runs.
template <Wave W>
void Event::RunNote(float* out, std::size_t count) {
#if defined(__SSE2__)
  const Voice& v = voice_;
  // Written as !(x > 0) so that zero and negative settings both count as off, matching the flags
  // in RunNoteAs.
  if (v.detune == 0 && !(v.octaveMix > 0) && !(v.lowpass > 0)) return RunNoteAs<W, false>(out, count);
#endif
  // Without a vector unit one loop a wave serves every voice (a smaller program for the browser).
  RunNoteAs<W, true>(out, count);
}

template <Wave W, bool kFull>
void Event::RunNoteAs(float* out, std::size_t count) {
  // Noise has no pitch to double, so its octave layer is a sine.
  constexpr Wave kOctave = W == Wave::Noise ? Wave::Sine : W;
  const Voice& v = voice_;
  const float hold = hold_, gain = v.gain, duty = v.duty, octaveMix = v.octaveMix;
  const bool detune = v.detune != 0, octave = v.octaveMix > 0, lowpass = v.lowpass > 0;
  std::uint32_t noise = noise_;
  const SineTable& sine = Sine();
  // Detune is in cents, 1200 to the octave: 10 gives a ratio of about 1.0058.
  const float detuneRatio = detune ? std::exp2(v.detune / 1200.0f) : 1.0f;
  // Share of the distance a one-pole filter covers per sample for the wanted cutoff.
  const float lpA = lowpass ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * v.lowpass / kRate) : 1.0f;
  const float baseStep = hz_ / kRate;
  float ph = ph_, ph2 = ph2_, ph3 = ph3_;
  float lp1 = lp1_, lp2 = lp2_;
  float pitch = pitch_;
  // Pitch and envelope move slowly: they are worked out every 16 samples, the envelope interpolated between.
  constexpr std::size_t kBlock = 16;
  static constexpr float kFrac[kBlock] = {0 / 16.0f,  1 / 16.0f,  2 / 16.0f,  3 / 16.0f, 4 / 16.0f,  5 / 16.0f,
                                          6 / 16.0f,  7 / 16.0f,  8 / 16.0f,  9 / 16.0f, 10 / 16.0f, 11 / 16.0f,
                                          12 / 16.0f, 13 / 16.0f, 14 / 16.0f, 15 / 16.0f};
  // A call may begin in the middle of a block, so pitch and both envelope levels are carried over
  // from the last call.
  float envA = envA_, envB = envB_;
  const std::size_t first = i_, end = i_ + count;
  for (std::size_t i = first; i < end;) {
    // Position within the block, counted from the start of the note and not of this call. Resuming
    // at sample 20 gives j = 4, so nothing is worked out anew and the pieces join up.
    std::size_t j = i & (kBlock - 1);
    if (j == 0) {
      const float t = static_cast<float>(i) / kRate;
      float semis = v.slide * t;
      if (v.vibratoDepth > 0 && t > v.vibratoDelay)
        semis += v.vibratoDepth * sine.At(std::fmod((t - v.vibratoDelay) * v.vibratoHz, 1.0f));
      pitch = semis == 0 ? 1.0f : std::exp2(semis / 12.0f);  // no slide or vibrato yet: exactly 1
      // The new block starts at the level where the old one ended, which keeps the envelope free
      // of steps.
      envA = envB;
      envB = EnvLevel(v.env, static_cast<float>(i + kBlock) / kRate, hold);
    }
    // Within a block the pitch, and so each oscillator's step, holds.
    const float dt = std::min(0.45f, baseStep * pitch);
    // The main and octave steps stop at 0.45 of a cycle, which keeps the edge ranges in PolyBlep
    // apart and lets a single subtraction wrap the phase.
    const float dt2 = dt * detuneRatio, dt3 = std::min(0.45f, dt * 2);
    const float dEnv = envB - envA;
    const std::size_t stop = std::min(end, i - j + kBlock);
#if defined(__SSE2__)
    if constexpr (!kFull && W != Wave::Noise) {
      // The phases one after another (each is the last plus a step), then the block's samples four at
      // a time.
      float phases[kBlock];
      const std::size_t len = stop - i;
      // Sums step by step instead of multiplying k * dt, so rounding builds up just as in the
      // plain loop.
      for (std::size_t k = 0; k < len; ++k) {
        phases[k] = ph;
        ph += dt;
        if (ph >= 1) ph -= 1;
      }
      float* o = out + (i - first);
      const __m128 dt4 = _mm_set1_ps(dt), duty4 = _mm_set1_ps(duty), gain4 = _mm_set1_ps(gain);
      const __m128 envA4 = _mm_set1_ps(envA), dEnv4 = _mm_set1_ps(dEnv);
      std::size_t k = 0;
      for (; k + 4 <= len; k += 4) {
        const __m128 env = _mm_add_ps(envA4, _mm_mul_ps(dEnv4, _mm_loadu_ps(kFrac + j + k)));
        const __m128 s = Osc4<W>(_mm_loadu_ps(phases + k), dt4, duty4, sine);
        // Keeps the order (s * gain) * env of the plain loop, since another order could round
        // differently.
        _mm_storeu_ps(o + k, _mm_add_ps(_mm_loadu_ps(o + k), _mm_mul_ps(_mm_mul_ps(s, gain4), env)));
      }
      // Up to three samples are left over when the stretch is not a multiple of four, as at the
      // end of a note.
      for (; k < len; ++k) o[k] += Osc<W>(phases[k], dt, duty, noise, sine) * gain * (envA + dEnv * kFrac[j + k]);
      i = stop;
      continue;
    }
#endif
    for (; i < stop; ++i, ++j) {
      const float env = envA + dEnv * kFrac[j];
      float s = Osc<W>(ph, dt, duty, noise, sine);
      ph += dt;
      if (ph >= 1) ph -= 1;
      if constexpr (kFull) {
        if (detune) {
          // Averaged, so a detuned voice peaks no higher than a single oscillator; the octave
          // below is added on top and does raise the level.
          s = 0.5f * (s + Osc<W>(ph2, dt2, duty, noise, sine));
          ph2 += dt2;
          if (ph2 >= 1) ph2 -= 1;
        }
        if (octave) {
          s += octaveMix * Osc<kOctave>(ph3, dt3, duty, noise, sine);
          ph3 += dt3;
          if (ph3 >= 1) ph3 -= 1;
        }
        if (lowpass) {
          // Two equal filters in a row cut the highs more steeply than one.
          lp1 += lpA * (s - lp1);
          lp2 += lpA * (lp1 - lp2);
          s = lp2;
        }
      }
      out[i - first] += s * gain * env;
    }
  }
  // Everything that changes from sample to sample goes back into the event; a value left out would
  // make a break where the next call takes over.
  i_ = end;
  noise_ = noise;
  ph_ = ph;
  ph2_ = ph2;
  ph3_ = ph3;
  lp1_ = lp1;
  lp2_ = lp2;
  pitch_ = pitch;
  envA_ = envA;
  envB_ = envB;
}

// A sine whose pitch drops from 45 + 170 = 215 Hz towards 45 Hz with a time constant of 0.03 s,
// while its level fades with one of 0.09 s.
void Event::RunKick(float* out, std::size_t count) {
  const std::size_t n = n_;
  const float gain = gain_;
  float ph = ph_, amp = amp_, f = f_;
  const float ampK = std::exp(-1.0f / (0.09f * kRate)), fK = std::exp(-1.0f / (0.03f * kRate));
  const SineTable& sine = Sine();
  constexpr std::size_t kClick = 60, kFade = 400;  // samples of the click at the start, of the fade at the end
  const std::size_t first = i_, end = i_ + count;
  for (std::size_t i = first; i < end;) {
    // Between the click and the fade a sample adds no click and is not faded (a factor of 1).
    const std::size_t plainEnd = n > kFade ? std::min(end, n - kFade) : 0;
    // The plain middle runs in one go; click and fade samples take the outer loop one at a time.
    // When the event is no longer than the fade, plainEnd is 0 and no sample counts as plain.
    const bool plain = i >= kClick && i < plainEnd;
    const std::size_t stop = plain ? plainEnd : i + 1;
    for (; i < stop; ++i) {
      const float s = amp * sine.At(ph);
      if (plain) {
        // The + 0.0f stands for the zero click of the other branch, so both give the same float.
        out[i - first] += gain * (s + 0.0f);
      } else {
        // Comparing i + kFade with n avoids an unsigned n - kFade. The factor falls from 1 to
        // 1/400 on the last sample.
        const float fade = i + kFade > n ? static_cast<float>(n - i) / 400.0f : 1.0f;
        const float click = i < kClick ? (1.0f - i / 60.0f) * 0.4f : 0.0f;
        out[i - first] += gain * (s + click) * fade;
      }
      ph += (45 + f) / kRate;
      if (ph >= 1) ph -= 1;
      amp *= ampK;
      f *= fK;
    }
  }
  i_ = end;
  ph_ = ph;
  amp_ = amp;
  f_ = f;
}

// Noise with its lows removed, over a 190 Hz sine. The noise has the longer decay, 0.045 s against
// 0.03 s, so the rattle outlasts the body.
void Event::RunSnare(float* out, std::size_t count) {
  const float gain = gain_;
  std::uint32_t noise = noise_;
  float ph = ph_, namp = amp_, tamp = amp2_, lp = lp1_;
  const float nK = std::exp(-1.0f / (0.045f * kRate)), tK = std::exp(-1.0f / (0.03f * kRate));
  for (std::size_t k = 0; k < count; ++k) {
    const float x = Noise::Next(noise);
    lp += 0.25f * (x - lp);
    const float hp = x - lp;  // a bright rattle without the low rumble
    out[k] += gain * (0.75f * namp * hp + 0.5f * tamp * Sine().At(ph));
    ph += 190.0f / kRate;
    if (ph >= 1) ph -= 1;
    namp *= nK;
    tamp *= tK;
  }
  i_ += count;
  noise_ = noise;
  ph_ = ph;
  amp_ = namp;
  amp2_ = tamp;
  lp1_ = lp;
}

void Event::RunHat(float* out, std::size_t count) {
  const float gain = gain_;
  std::uint32_t noise = noise_;
  float amp = amp_, lp = lp1_;
  const float k = std::exp(-1.0f / (decay_ * kRate));
  for (std::size_t i = 0; i < count; ++i) {
    const float x = Noise::Next(noise);
    // The filter follows faster than the snare's 0.25, so subtracting it leaves only the higher
    // part of the noise: a thinner sound.
    lp += 0.6f * (x - lp);
    out[i] += gain * amp * (x - lp);
    amp *= k;
  }
  i_ += count;
  noise_ = noise;
  amp_ = amp;
  lp1_ = lp;
}

namespace {

// Takes the event by value, since Render moves its position: the events in a Sequence stay at
// their start and can be mixed again. Growing comes before data(), which may change with it.
void AddEvent(Buffer& out, Event e) {
  Ensure(out, e.start() + e.length());
  e.Render(out.data() + e.start(), e.length());
}

}  // namespace

void Sequence::MixInto(Buffer& out) const {
  for (const Event& e : events_) AddEvent(out, e);
}

void AddNote(Buffer& out, double start, float hz, float hold, const Voice& v) {
  AddEvent(out, Event::Note(start, hz, hold, v));
}

void AddKick(Buffer& out, double start, float gain) { AddEvent(out, Event::Kick(start, gain)); }

void AddSnare(Buffer& out, double start, float gain) { AddEvent(out, Event::Snare(start, gain)); }

void AddHat(Buffer& out, double start, float gain, float decay) { AddEvent(out, Event::Hat(start, gain, decay)); }

// White noise through a band-pass whose centre glides from one frequency to the other; both must
// be above 0. The seed fixes the noise, so the same arguments add the same samples.
void AddNoiseSweep(Buffer& out, double start, float seconds, float fromHz, float toHz, float gain, float q,
                   std::uint32_t seed) {
  const std::size_t s0 = ToIndex(start), n = static_cast<std::size_t>(seconds * kRate);
  Ensure(out, s0 + n);
  Noise noise(seed);
  float low = 0, band = 0;
  // A higher q means less damping and a narrower, more whistling band. Values under 0.3 count as
  // 0.3.
  const float damp = 1.0f / std::max(0.3f, q);
  const float total = static_cast<float>(n);
  float* o = out.data() + s0;
  // The filter's sweep moves every 16 samples; within those the filter runs sample after sample,
  // and then the envelope is laid over the block.
  constexpr std::size_t kBlock = 16;
  float bands[kBlock];
  for (std::size_t i = 0; i < n; i += kBlock) {
    const std::size_t len = std::min(kBlock, n - i);
    // Glides by equal ratios, which the ear hears as an even slide: from 400 to 5000 Hz the
    // halfway point is about 1414 Hz, not 2700.
    const float hz = fromHz * std::pow(toHz / fromHz, static_cast<float>(i) / total);
    const float g = 2.0f * std::sin(3.14159265f * std::min(hz, 7000.0f) / kRate);  // unstable higher up
    for (std::size_t k = 0; k < len; ++k) {
      // Chamberlin state-variable filter, band-pass output.
      const float x = noise.Next();
      // The order matters: low takes the old band, high the new low, and band the new high. Both
      // memories run on across blocks.
      low += g * band;
      const float high = x - low - damp * band;
      band += g * high;
      bands[k] = band;
    }
    std::size_t k = 0;
#if defined(__SSE2__)
    const __m128 total4 = _mm_set1_ps(total), gain4 = _mm_set1_ps(gain), one = _mm_set1_ps(1.0f);
    for (; k + 4 <= len; k += 4) {
      const __m128i at = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(i + k)), _mm_setr_epi32(0, 1, 2, 3));
      const __m128 t = _mm_div_ps(_mm_cvtepi32_ps(at), total4);
      // Rises over the first twentieth of the sweep, then falls in a straight line to the end; the
      // loop below does the same for the remaining samples.
      const __m128 env = _mm_mul_ps(_mm_min_ps(_mm_mul_ps(t, _mm_set1_ps(20.0f)), one), _mm_sub_ps(one, t));
      const __m128 add = _mm_mul_ps(_mm_mul_ps(gain4, _mm_loadu_ps(bands + k)), env);
      _mm_storeu_ps(o + i + k, _mm_add_ps(_mm_loadu_ps(o + i + k), add));
    }
#endif
    for (; k < len; ++k) {
      const float t = static_cast<float>(i + k) / total;
      const float env = std::min(1.0f, t * 20.0f) * (1.0f - t);
      o[i + k] += gain * bands[k] * env;
    }
  }
}

// Each token takes one step: a note name starts a note, each "-" right after it lengthens it by a
// step, and anything else is a rest. With steps of 0.25 s, "C4 - . E4" plays C4 for two steps and
// E4 at 0.75 s.
void Sequence::Pattern(double start, double stepSeconds, const std::string& steps, const Voice& v, int transpose,
                       float gate) {
  // Steps are separated by white space, as much as there is.
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < steps.size();) {
    while (i < steps.size() && space(steps[i])) ++i;
    const std::size_t from = i;
    while (i < steps.size() && !space(steps[i])) ++i;
    if (i > from) tokens.push_back(steps.substr(from, i - from));
  }
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const int note = NoteNumber(tokens[i]);
    // The "-" tokens already counted into a note come round here too and are passed over, but
    // still take up their step.
    if (note < 0) continue;
    std::size_t len = 1;
    while (i + len < tokens.size() && tokens[i + len] == "-") ++len;
    const double length = len * stepSeconds;
    // Half the release is taken off so the tail does not run far past the gate. Two steps of 0.25
    // s with gate 0.9 and release 0.1 hold for 0.45 - 0.05 = 0.4 s; very short notes keep at least
    // 0.01 s.
    const float hold = static_cast<float>(std::max(0.01, length * gate - v.env.release * 0.5));
    Note(start + i * stepSeconds, MidiToHz(static_cast<float>(note + transpose)), hold, v);
  }
}

// Each character is one step, and a space is a silent step too, unlike in Pattern, where spaces
// only separate.
void Sequence::Drums(double start, double stepSeconds, const std::string& steps, float gain) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Worked out from the index, so rounding does not pile up over a long pattern.
    const double t = start + i * stepSeconds;
    switch (steps[i]) {
      case 'k':
        Add(Event::Kick(t, gain));
        break;
      case 's':
        Add(Event::Snare(t, gain * 0.7f));
        break;
      // The same drum at half the gain of 's', for quiet strokes in between.
      case 'x':
        Add(Event::Snare(t, gain * 0.35f));
        break;
      case 'h':
        Add(Event::Hat(t, gain * 0.25f, 0.03f));
        break;
      case 'o':
        Add(Event::Hat(t, gain * 0.25f, 0.09f));
        break;
      default:
        break;
    }
  }
}

void AddPattern(Buffer& out, double start, double stepSeconds, const std::string& steps, const Voice& v,
                int transpose, float gate) {
  Sequence seq;
  seq.Pattern(start, stepSeconds, steps, v, transpose, gate);
  seq.MixInto(out);
}

void AddDrums(Buffer& out, double start, double stepSeconds, const std::string& steps, float gain) {
  Sequence seq;
  seq.Drums(start, stepSeconds, steps, gain);
  seq.MixInto(out);
}

Buffer Silence(float seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Lengthens the target as needed, so the end of the added sound is never cut off.
void Mix(Buffer& into, const Buffer& from, double start, float gain) {
  const std::size_t s0 = ToIndex(start);
  Ensure(into, s0 + from.size());
  for (std::size_t i = 0; i < from.size(); ++i) into[s0 + i] += from[i] * gain;
}

void Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float x : b) m = std::max(m, std::fabs(x));
  // A silent buffer stays as it is; dividing by its peak would blow up rounding noise or divide by
  // zero. Others are scaled up as well as down.
  if (m < 1e-6f) return;
  const float k = peak / m;
  for (float& x : b) x *= k;
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
  const std::size_t ni = std::min(b.size(), static_cast<std::size_t>(inSeconds * kRate));
  const std::size_t no = std::min(b.size(), static_cast<std::size_t>(outSeconds * kRate));
  // The first sample becomes 0, and so does the last one in the loop below. In a buffer shorter
  // than both fades together, some samples get both.
  for (std::size_t i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
  for (std::size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

namespace {

float Peak(const Buffer& b) {
  std::size_t i = 0;
  float m = 0;
#if defined(__SSE2__)
  // The largest magnitude is the same whatever order the samples are compared in.
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  __m128 m4 = _mm_setzero_ps();
  // The mask clears the sign bit, which is what std::fabs does.
  for (; i + 4 <= b.size(); i += 4) m4 = _mm_max_ps(m4, _mm_and_ps(_mm_loadu_ps(b.data() + i), magnitude));
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, m4);
  for (float x : lanes) m = std::max(m, x);
#endif
  for (; i < b.size(); ++i) m = std::max(m, std::fabs(b[i]));
  return m;
}

}  // namespace

// Gives the result of Normalize, then FadeEdges, then a clamp, but writes each sample only once.
// The peak is measured first, because the scale depends on the whole buffer.
void Finish(Buffer& b, float peak, float inSeconds, float outSeconds) {
  const std::size_t n = b.size();
  const float m = Peak(b);
  const bool scale = !(m < 1e-6f);
  const float k = scale ? peak / m : 1.0f;
  const std::size_t ni = std::min(n, static_cast<std::size_t>(inSeconds * kRate));
  const std::size_t no = std::min(n, static_cast<std::size_t>(outSeconds * kRate));
  // Each sample as Normalize, FadeEdges and the clamp leave it, in that order.
  const auto edge = [&](std::size_t i) {
    float x = b[i];
    if (scale) x *= k;
    if (i < ni) x *= static_cast<float>(i) / ni;
    // With n = 100 and no = 10, sample 90 is scaled by 0.9 and sample 99 by 0.
    if (i + no >= n) x *= static_cast<float>(n - 1 - i) / no;
    b[i] = std::clamp(x, -1.0f, 1.0f);
  };
  const std::size_t from = ni, to = n - no;
  // The fades meet or overlap, so there is no middle. The split below would then handle the
  // samples from to up to from twice.
  if (from >= to) {
    for (std::size_t i = 0; i < n; ++i) edge(i);
    return;
  }
  for (std::size_t i = 0; i < from; ++i) edge(i);
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128 k4 = _mm_set1_ps(k), lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(1.0f);
  for (; i + 4 <= to; i += 4) {
    __m128 x = _mm_loadu_ps(b.data() + i);
    if (scale) x = _mm_mul_ps(x, k4);
    _mm_storeu_ps(b.data() + i, _mm_min_ps(_mm_max_ps(x, lo), hi));  // std::clamp for any number
  }
#endif
  // Finishes the middle, or does all of it without SSE2; no fade reaches these samples.
  for (; i < to; ++i) b[i] = std::clamp(scale ? b[i] * k : b[i], -1.0f, 1.0f);
  for (i = to; i < n; ++i) edge(i);
}

// Takes the buffer by value and moves it into the clip, so a caller that moves it in pays for no
// copy.
eng::AudioClip FinishedClip(std::string name, Buffer b, float peak, float inSeconds, float outSeconds) {
  Finish(b, peak, inSeconds, outSeconds);
  eng::AudioClip c;
  c.name = std::move(name);
  c.sampleRate = kRate;
  c.samples = std::move(b);
  return c;
}

// Unlike FinishedClip this keeps the level and the edges as they are; samples beyond -1..1 are
// simply flattened.
eng::AudioClip ToClip(std::string name, Buffer b) {
  eng::AudioClip c;
  c.name = std::move(name);
  c.sampleRate = kRate;
  for (float& x : b) x = std::clamp(x, -1.0f, 1.0f);
  c.samples = std::move(b);
  return c;
}

}  // namespace art::synth
