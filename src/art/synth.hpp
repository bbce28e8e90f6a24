#pragma once
// A tiny synthesiser for the sounds the game makes at start-up: band-limited oscillators, envelopes,
// noise, one-pole and state-variable filters, drum voices and a step sequencer for the music.
// Everything is mono float at 44100 Hz and deterministic.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace art::synth {

inline constexpr int kRate = 44100;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

float MidiToHz(float midi);
// "C4", "F#5", "Bb3" to a MIDI note number; -1 when the text is not a note.
int NoteNumber(const std::string& name);

struct Env {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.08f;
};
// Envelope level at time t of a note held for hold seconds (the release follows the hold).
float EnvLevel(const Env& e, float t, float hold);

struct Voice {
  Wave wave = Wave::Square;
  float duty = 0.5f;  // pulse width of Square
  Env env;
  float gain = 0.3f;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // semitones
  float vibratoDelay = 0;  // seconds before the vibrato sets in
  float slide = 0;         // semitones per second
  float lowpass = 0;       // cutoff in Hz, 0 for none
  float detune = 0;        // cents of a second, detuned oscillator; 0 for none
  float octaveMix = 0;     // level of an added oscillator an octave up
};

// One sound of a sequence, made piece by piece in time order: the same samples as the Add... function of
// its kind makes in one go, so that long music can be made as it plays.
class Event {
 public:
  static Event Note(double start, float hz, float hold, const Voice& v);
  static Event Kick(double start, float gain);
  static Event Snare(double start, float gain);
  static Event Hat(double start, float gain, float decay);

  [[nodiscard]] std::size_t start() const { return s0_; }  // first sample
  [[nodiscard]] std::size_t length() const { return n_; }  // in samples
  // Back to the first sample.
  void Restart();
  // Adds the next n samples (from where the previous call stopped) to out[0..n).
  void Render(float* out, std::size_t n);

 private:
  enum class Kind { Note, Kick, Snare, Hat };
  Event(Kind k, std::size_t s0, std::size_t n) : kind_(k), s0_(s0), n_(n) {}
  template <Wave W>
  void RunNote(float* out, std::size_t n);
  template <Wave W, bool kFull>
  void RunNoteAs(float* out, std::size_t n);
  void RunKick(float* out, std::size_t n);
  void RunSnare(float* out, std::size_t n);
  void RunHat(float* out, std::size_t n);

  Kind kind_;
  std::size_t s0_, n_;
  float hz_ = 0, hold_ = 0, gain_ = 0, decay_ = 0;
  Voice voice_;
  std::uint32_t seed_ = 0;
  // Where it is: the sample, the noise, phases, filters and levels.
  std::size_t i_ = 0;
  std::uint32_t noise_ = 0;
  float ph_ = 0, ph2_ = 0, ph3_ = 0, lp1_ = 0, lp2_ = 0, pitch_ = 0, envA_ = 0, envB_ = 0, amp_ = 0, amp2_ = 0,
        f_ = 0;
};

// Events in the order they were added. Mixed in that order, every sample is the same sum as when the
// Add... functions are called in that order.
class Sequence {
 public:
  void Add(Event e) { events_.push_back(e); }
  void Note(double start, float hz, float hold, const Voice& v) { Add(Event::Note(start, hz, hold, v)); }
  // See AddPattern and AddDrums.
  void Pattern(double start, double stepSeconds, const std::string& steps, const Voice& v, int transpose = 0,
               float gate = 0.85f);
  void Drums(double start, double stepSeconds, const std::string& steps, float gain);

  [[nodiscard]] const std::vector<Event>& events() const { return events_; }
  // Adds every event to out (grown as needed), one after another.
  void MixInto(Buffer& out) const;

 private:
  std::vector<Event> events_;
};

// Adds one note to out (grown as needed) at start seconds, held for hold seconds plus the release.
void AddNote(Buffer& out, double start, float hz, float hold, const Voice& v);

// Drum voices.
void AddKick(Buffer& out, double start, float gain);
void AddSnare(Buffer& out, double start, float gain);
void AddHat(Buffer& out, double start, float gain, float decay = 0.03f);

// A noise burst through a sweeping band-pass filter (whooshes, slashes, puffs).
void AddNoiseSweep(Buffer& out, double start, float seconds, float fromHz, float toHz, float gain,
                   float q = 1.0f, std::uint32_t seed = 1);

// A melody as space-separated steps: a note name plays, "-" holds the previous note one more step,
// "." rests. gate shortens each note so that its release ends within its last step.
void AddPattern(Buffer& out, double start, double stepSeconds, const std::string& steps, const Voice& v,
                int transpose = 0, float gate = 0.85f);
// Drum lanes, one character per step: 'k' kick, 's' snare, 'h' hat, 'o' open hat, 'x' soft snare, '.' none.
void AddDrums(Buffer& out, double start, double stepSeconds, const std::string& steps, float gain);

Buffer Silence(float seconds);
void Mix(Buffer& into, const Buffer& from, double start, float gain = 1);
// Scales to the given peak (never amplifies silence).
void Normalize(Buffer& b, float peak);
// Short linear fades at both ends so a clip starts and stops at zero.
void FadeEdges(Buffer& b, float inSeconds, float outSeconds);
eng::AudioClip ToClip(std::string name, Buffer b);
// Normalize, FadeEdges and the clamp of ToClip in one go: the same samples, in two passes instead of
// four.
void Finish(Buffer& b, float peak, float inSeconds, float outSeconds);
eng::AudioClip FinishedClip(std::string name, Buffer b, float peak, float inSeconds, float outSeconds);

}  // namespace art::synth
