/*
 * Builds each short sound by adding notes, drum hits and filtered noise into an empty sample
 * buffer, at start times given in seconds. A table ties a sound's shared name to its recipe and to
 * a target peak; asking for a sound looks up the row, runs the recipe and hands the buffer on to
 * be scaled, faded at both ends and clamped. The gains inside a recipe therefore only balance its
 * own layers, while the table's peak decides how loud the sound ends up. No finished sound is kept
 * here, so each request synthesises it again.
 */
#include "art/sound_effects.hpp"

#include <functional>
#include <map>

#include "art/asset_names.hpp"
#include "art/synth.hpp"

namespace art {
namespace {

using namespace synth;
namespace an = asset_names;

Voice Tone(Wave w, float gain, Env env, float slide = 0) {
  Voice v;
  v.wave = w;
  v.gain = gain;
  v.env = env;
  v.slide = slide;
  return v;
}

// Notes in a row, each `each` seconds apart.
void Run(Buffer& b, double start, double each, std::initializer_list<const char*> notes, const Voice& v,
         float hold) {
  // The hold may be longer than the step, in which case neighbouring notes overlap and add up.
  // Names must be ones NoteNumber can read, as its -1 is not tested here.
  double t = start;
  for (const char* n : notes) {
    AddNote(b, t, MidiToHz(static_cast<float>(NoteNumber(n))), hold, v);
    t += each;
  }
}

Buffer Swap() {
  Buffer b;
  AddNote(b, 0, 620, 0.03f, Tone(Wave::Sine, 0.8f, {0.002f, 0.03f, 0.5f, 0.03f}, 60));
  AddNote(b, 0, 1240, 0.02f, Tone(Wave::Triangle, 0.2f, {0.001f, 0.02f, 0.3f, 0.02f}, 40));
  return b;
}

// The decay is about as long as the hold, so the bells have all but died away when the release
// begins.
Buffer Combo() {
  Buffer b;
  const Env bell{0.002f, 0.3f, 0.0f, 0.05f};
  AddNote(b, 0, 1318.5f, 0.3f, Tone(Wave::Sine, 0.6f, bell));
  AddNote(b, 0, 1975.5f, 0.3f, Tone(Wave::Sine, 0.35f, bell));
  AddNote(b, 0, 659.3f, 0.05f, Tone(Wave::Square, 0.18f, {0.001f, 0.05f, 0.0f, 0.02f}));
  return b;
}

Buffer Start() {
  Buffer b;
  const Voice v = Tone(Wave::Square, 0.3f, {0.004f, 0.06f, 0.7f, 0.05f});
  Run(b, 0, 0.09, {"C5", "E5", "G5"}, v, 0.07f);
  Voice held = v;
  held.vibratoHz = 6;
  held.vibratoDepth = 0.2f;
  held.vibratoDelay = 0.15f;
  held.env.release = 0.25f;
  // The run took the slots at 0, 0.09 and 0.18 s, so 0.27 keeps the beat. Note 84 is C6, and 76
  // below is E5, a softer voice under it.
  AddNote(b, 0.27, MidiToHz(84), 0.5f, held);
  AddNote(b, 0.27, MidiToHz(76), 0.5f, Tone(Wave::Triangle, 0.3f, {0.01f, 0.1f, 0.7f, 0.25f}));
  AddKick(b, 0.27, 0.5f);
  AddHat(b, 0.27, 0.2f, 0.2f);
  return b;
}

Buffer Appear() {
  Buffer b;
  AddNoiseSweep(b, 0, 0.45f, 400, 5000, 0.9f, 1.5f, 3);
  const Voice chime = Tone(Wave::Sine, 0.25f, {0.002f, 0.2f, 0.0f, 0.05f});
  // The chimes start at 0.25 s, while the noise sweep of 0.45 s is still rising under them.
  Run(b, 0.25, 0.06, {"E6", "G#6", "B6", "E7"}, chime, 0.15f);
  return b;
}

Buffer Killed() {
  Buffer b;
  AddNoiseSweep(b, 0, 0.5f, 3000, 150, 1.0f, 0.7f, 5);
  AddKick(b, 0, 0.8f);
  const Voice v = Tone(Wave::Square, 0.22f, {0.004f, 0.08f, 0.6f, 0.06f});
  Run(b, 0.35, 0.1, {"G5", "C6", "E6"}, v, 0.08f);
  Voice last = v;
  last.env.release = 0.3f;
  // The fourth slot of the run, 0.35 + 3 * 0.1 s, goes to C7 (96), with G6 (91) beneath it.
  AddNote(b, 0.65, MidiToHz(96), 0.35f, last);
  AddNote(b, 0.65, MidiToHz(91), 0.35f, Tone(Wave::Triangle, 0.25f, {0.01f, 0.1f, 0.6f, 0.3f}));
  return b;
}

Buffer Dead() {
  Buffer b;
  Voice v = Tone(Wave::Triangle, 0.5f, {0.01f, 0.1f, 0.8f, 0.08f});
  Run(b, 0, 0.28, {"G4", "F#4", "F4"}, v, 0.22f);
  // Run has already rendered its notes, so changing v now shapes only the last one: E4 (64), a
  // semitone below F4.
  v.vibratoHz = 5;
  v.vibratoDepth = 0.5f;
  v.vibratoDelay = 0.1f;
  v.env.release = 0.4f;
  AddNote(b, 0.84, MidiToHz(64), 0.6f, v);
  return b;
}

Buffer MyAttack() {
  Buffer b;
  AddNoiseSweep(b, 0, 0.16f, 7000, 900, 1.0f, 2.0f, 11);
  // The thump and the low knock both land at 0.1 s, before the whoosh of 0.16 s has ended.
  AddKick(b, 0.1, 0.7f);
  AddNote(b, 0.1, 220, 0.05f, Tone(Wave::Square, 0.15f, {0.001f, 0.05f, 0.0f, 0.05f}, -40));
  return b;
}

// Each number picks a recipe of its own; 5, and any number without a case, gets the default one.
Buffer EnemyAttack(int n) {
  Buffer b;
  switch (n) {
    case 1: {  // a wobbly jelly bounce
      // The slide of 24 semitones a second over 0.22 + 0.08 s lifts the pitch by 7.2 semitones,
      // from 180 to about 273 Hz, while the vibrato shakes it.
      Voice v = Tone(Wave::Sine, 0.8f, {0.005f, 0.1f, 0.8f, 0.08f}, 24);
      v.vibratoHz = 18;
      v.vibratoDepth = 1.2f;
      AddNote(b, 0, 180, 0.22f, v);
      AddNoiseSweep(b, 0.05, 0.15f, 600, 200, 0.6f, 3.0f, 21);
      break;
    }
    case 2: {  // a spore puff with a pop
      AddNoiseSweep(b, 0, 0.35f, 1800, 500, 1.0f, 0.6f, 22);
      AddNote(b, 0, 900, 0.03f, Tone(Wave::Sine, 0.5f, {0.001f, 0.03f, 0.0f, 0.02f}, -30));
      AddNote(b, 0.12, 1200, 0.03f, Tone(Wave::Sine, 0.3f, {0.001f, 0.03f, 0.0f, 0.02f}, -30));
      break;
    }
    case 3: {  // a swoop and a squeak
      AddNoiseSweep(b, 0, 0.3f, 800, 4000, 0.8f, 1.2f, 23);
      Voice v = Tone(Wave::Square, 0.25f, {0.005f, 0.05f, 0.7f, 0.06f}, -18);
      v.duty = 0.2f;
      v.vibratoHz = 30;
      v.vibratoDepth = 0.8f;
      AddNote(b, 0.15, 1800, 0.18f, v);
      break;
    }
    case 4: {  // a heavy stone thump
      AddKick(b, 0, 1.0f);
      AddKick(b, 0.12, 0.7f);
      AddNoiseSweep(b, 0, 0.5f, 400, 80, 1.0f, 0.5f, 24);
      AddNote(b, 0, 70, 0.3f, Tone(Wave::Triangle, 0.5f, {0.005f, 0.2f, 0.4f, 0.15f}, -6));
      break;
    }
    default: {  // a small dragon's roar and flame
      Voice v = Tone(Wave::Saw, 0.4f, {0.04f, 0.2f, 0.7f, 0.2f}, -5);
      v.lowpass = 1400;
      v.vibratoHz = 9;
      v.vibratoDepth = 0.7f;
      AddNote(b, 0, 160, 0.4f, v);
      AddNoiseSweep(b, 0.05, 0.6f, 900, 3500, 0.8f, 0.5f, 25);
      break;
    }
  }
  return b;
}

// Doubles as the sound for unknown names in MakeSoundEffect, so a change here is heard there too.
Buffer Button() {
  Buffer b;
  AddNote(b, 0, 1200, 0.015f, Tone(Wave::Sine, 0.7f, {0.001f, 0.02f, 0.0f, 0.03f}, -20));
  AddHat(b, 0, 0.2f, 0.008f);
  return b;
}

// A piece lifted off the board: a short rising pop.
Buffer PickUp() {
  Buffer b;
  // 500 semitones a second makes 20 semitones within the hold of 0.04 s: from 520 to about 1650
  // Hz.
  AddNote(b, 0, 520, 0.04f, Tone(Wave::Sine, 0.7f, {0.002f, 0.05f, 0.0f, 0.03f}, 500));
  AddNote(b, 0, 1040, 0.02f, Tone(Wave::Triangle, 0.15f, {0.001f, 0.03f, 0.0f, 0.02f}, 300));
  return b;
}

// A piece let go: a soft falling knock, set down.
Buffer Drop() {
  Buffer b;
  // Falls 12.6 semitones within the hold, from 700 to about 340 Hz.
  AddNote(b, 0, 700, 0.03f, Tone(Wave::Sine, 0.7f, {0.001f, 0.06f, 0.0f, 0.03f}, -420));
  AddKick(b, 0, 0.25f);
  return b;
}

// One screen giving way to the next: a light airy swish.
Buffer ScreenChange() {
  Buffer b;
  AddNoiseSweep(b, 0, 0.22f, 900, 3800, 0.7f, 1.2f, 9);
  return b;
}

Buffer LevelUp() {
  Buffer b;
  const Voice v = Tone(Wave::Square, 0.22f, {0.003f, 0.05f, 0.6f, 0.04f});
  Run(b, 0, 0.07, {"C5", "E5", "G5", "C6", "E6"}, v, 0.05f);
  Voice last = v;
  last.env.release = 0.35f;
  last.vibratoHz = 7;
  last.vibratoDepth = 0.15f;
  // G6 takes the sixth slot of the run (5 * 0.07 s); the sparkle starts 0.05 s later, over the
  // held note.
  AddNote(b, 0.35, MidiToHz(91), 0.3f, last);
  const Voice sparkle = Tone(Wave::Sine, 0.18f, {0.002f, 0.12f, 0.0f, 0.04f});
  Run(b, 0.4, 0.05, {"G7", "E7", "C7", "G7"}, sparkle, 0.08f);
  return b;
}

Buffer ExpTick() {
  Buffer b;
  AddNote(b, 0, 2093, 0.008f, Tone(Wave::Sine, 0.45f, {0.001f, 0.01f, 0.0f, 0.012f}));
  return b;
}

Buffer Star() {
  Buffer b;
  const Voice v = Tone(Wave::Sine, 0.45f, {0.002f, 0.25f, 0.0f, 0.05f});
  Run(b, 0, 0.08, {"B6", "E7", "G#7"}, v, 0.22f);
  return b;
}

// The sound grows with n: one bell, then two bells with a hiss, then a run into a chord. Any value
// but 1 and 2 gets the largest.
Buffer Reveal(int n) {
  Buffer b;
  const Voice bell = [] {
    Voice v = Tone(Wave::Sine, 0.4f, {0.002f, 0.6f, 0.1f, 0.2f});
    v.octaveMix = 0.3f;
    return v;
  }();
  if (n == 1) {
    AddNote(b, 0, MidiToHz(84), 0.5f, bell);
  } else if (n == 2) {
    Run(b, 0, 0.14, {"G5", "D6"}, bell, 0.55f);
    AddNoiseSweep(b, 0, 0.7f, 2000, 9000, 0.3f, 1.0f, 31);
  } else {
    Run(b, 0, 0.09, {"C5", "E5", "G5", "C6", "E6"}, bell, 0.7f);
    Voice brass = Tone(Wave::Saw, 0.2f, {0.05f, 0.2f, 0.8f, 0.4f});
    brass.lowpass = 2500;
    brass.detune = 10;
    // A C major chord (C5, E5, G5) enters at 0.45 s, right where a sixth note of the run would
    // fall.
    for (int note : {72, 76, 79}) AddNote(b, 0.45, MidiToHz(static_cast<float>(note)), 0.6f, brass);
    // Starts before the chord so that it swells into it. AddNoiseSweep holds its filter at 7000
    // Hz, reached here about two thirds of the way through.
    AddNoiseSweep(b, 0.3, 1.1f, 3000, 11000, 0.35f, 0.8f, 33);
    AddKick(b, 0.45, 0.6f);
  }
  return b;
}

Buffer DrumRoll() {
  Buffer b;
  const double len = 2.0, rate = 1.0 / 22;
  // About 22 hits a second, their gain climbing from 0.15 towards 0.75. A snare lasts 0.2 s, so
  // several ring at once and thicken the roll.
  for (double t = 0; t < len; t += rate) AddSnare(b, t, static_cast<float>(0.15 + 0.6 * t / len));
  return b;
}

Buffer Coin() {
  Buffer b;
  Voice v = Tone(Wave::Square, 0.28f, {0.001f, 0.05f, 0.8f, 0.03f});
  AddNote(b, 0, MidiToHz(83), 0.06f, v);
  // The first note is already in the buffer, so v can be reused with a long decay for the ringing
  // second one.
  v.env = {0.001f, 0.3f, 0.0f, 0.05f};
  AddNote(b, 0.07, MidiToHz(88), 0.3f, v);
  return b;
}

struct Maker {
  std::function<Buffer()> make;
  float peak;  // loudness relative to the others: ticks and clicks stay small
};

// Built on the first call and then shared. A new row is enough to make a sound known to both
// SoundEffectNames and MakeSoundEffect.
const std::map<std::string, Maker>& Makers() {
  static const std::map<std::string, Maker> makers = {
      {an::kSeSwap, {Swap, 0.60f}},
      {an::kSeCombo, {Combo, 0.80f}},
      {an::kSeStart, {Start, 0.90f}},
      {an::kSeAppear, {Appear, 0.80f}},
      {an::kSeKilled, {Killed, 0.95f}},
      {an::kSeDead, {Dead, 0.85f}},
      {an::kSeMyAttack, {MyAttack, 0.90f}},
      {an::EnemyAttackSound(1), {[] { return EnemyAttack(1); }, 0.90f}},
      {an::EnemyAttackSound(2), {[] { return EnemyAttack(2); }, 0.90f}},
      {an::EnemyAttackSound(3), {[] { return EnemyAttack(3); }, 0.90f}},
      {an::EnemyAttackSound(4), {[] { return EnemyAttack(4); }, 0.90f}},
      {an::EnemyAttackSound(5), {[] { return EnemyAttack(5); }, 0.90f}},
      {an::kSeButton, {Button, 0.55f}},
      {an::kSePick, {PickUp, 0.45f}},
      {an::kSeDrop, {Drop, 0.45f}},
      {an::kSeScreen, {ScreenChange, 0.30f}},
      {an::kSeLevelUp, {LevelUp, 0.85f}},
      {an::kSeExpTick, {ExpTick, 0.35f}},
      {an::kSeStar, {Star, 0.70f}},
      {an::kSeReveal1, {[] { return Reveal(1); }, 0.75f}},
      {an::kSeReveal2, {[] { return Reveal(2); }, 0.85f}},
      {an::kSeReveal3, {[] { return Reveal(3); }, 0.95f}},
      {an::kSeDrumRoll, {DrumRoll, 0.80f}},
      {an::kSeCoin, {Coin, 0.75f}},
  };
  return makers;
}

}  // namespace

const std::vector<std::string>& SoundEffectNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& [name, make] : Makers()) v.push_back(name);
    return v;
  }();
  return names;
}

eng::AudioClip MakeSoundEffect(const std::string& name) {
  const auto& makers = Makers();
  const auto it = makers.find(name);
  // The fallback peak of 0.55 equals the button's own row; change the two together to keep an
  // unknown name sounding like a button.
  Buffer b = it != makers.end() ? it->second.make() : Button();
  // The fades of 1 ms and 10 ms bring both ends to zero, so the clip neither starts nor stops with
  // a click.
  return FinishedClip(name, std::move(b), it != makers.end() ? it->second.peak : 0.55f, 0.001f, 0.01f);
}

}  // namespace art
