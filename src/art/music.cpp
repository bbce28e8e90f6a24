/*
 * Writes four short songs as text and turns them into looping audio clips. Each song function
 * fills a Song with chords, note steps and drum lanes, bar by bar; Compose places them on a
 * timeline in seconds and also gives the loop's length in samples. Make wraps the result as a
 * stream, or as a whole buffer when built with Emscripten. The peak kept beside each song in
 * kLoops belongs to exactly that composition, so a changed note, voice or mixing order calls for a
 * new value.
 */
#include "art/music.hpp"

#include <memory>
#include <string>
#include <vector>

#include "art/asset_names.hpp"
#include "art/loop_stream.hpp"
#include "art/synth.hpp"

namespace art {
namespace {

using namespace synth;

// The songs fill this by position, with empty braces for the six lists, so adding or moving a
// field means changing each song's initialiser. The lists need one entry per bar.
struct Song {
  float bpm;
  int bars;
  std::vector<std::vector<std::string>> chords;  // per bar, the notes of a sustained pad
  std::vector<std::string> lead, bass, kick, snare,
      hats;  // per bar, eighth-note steps (bass: sixteenths if bass16)
  bool bass16 = false;
  Voice leadVoice, bassVoice, padVoice;
  float drumGain = 0.5f;
};

// Notes are words separated by spaces, so each bar gets a space after it. Without it, the last
// step of one bar and the first of the next, such as "C5" and "D5", would fuse into one word.
std::string Join(const std::vector<std::string>& bars) {
  std::string s;
  for (const auto& b : bars) s += b + " ";
  return s;
}
// In a drum lane each character is a step, so the bars are joined with nothing between them. A bar
// must have exactly eight characters, or all later hits shift against the melody.
std::string JoinLane(const std::vector<std::string>& bars) {
  std::string s;
  for (const auto& b : bars) s += b;
  return s;
}

// The loop's events, in the order its parts are laid down (that order makes its sums).
Sequence Compose(const Song& song, std::size_t& length) {
  // At 150 bpm a step is 0.2 s and a bar 1.6 s, so eight bars last 12.8 s.
  const double step = 60.0 / song.bpm / 2;  // an eighth note
  const double bar = step * 8;
  length = static_cast<std::size_t>(bar * song.bars * kRate + 0.5);
  Sequence seq;
  for (int b = 0; b < song.bars; ++b)
    for (const std::string& n : song.chords[b]) {
      const Voice& pv = song.padVoice;
      // The note is shortened by its release and a further 0.02 s, so that it fades out before the
      // next chord. In a bar of 1.6 s with a release of 0.12 s it is held for 1.46 s.
      seq.Note(b * bar, MidiToHz(static_cast<float>(NoteNumber(n))), static_cast<float>(bar - pv.env.release - 0.02),
               pv);
    }
  // Floating-point sums depend on their order, so swapping these calls can alter the last bits of
  // the mix and with them its peak.
  seq.Pattern(0, step, Join(song.lead), song.leadVoice);
  // With bass16 the step is halved, so a bar of bass needs sixteen words instead of eight to fill
  // the same time.
  seq.Pattern(0, song.bass16 ? step / 2 : step, Join(song.bass), song.bassVoice, 0, 0.7f);
  seq.Drums(0, step, JoinLane(song.kick), song.drumGain);
  seq.Drums(0, step, JoinLane(song.snare), song.drumGain);
  seq.Drums(0, step, JoinLane(song.hats), song.drumGain);
  return seq;
}

std::vector<std::string> Repeat(const std::string& s, int n) { return std::vector<std::string>(n, s); }

Voice Lead(Wave w, float duty, float gain) {
  Voice v;
  v.wave = w;
  v.duty = duty;
  v.gain = gain;
  v.env = {0.005f, 0.12f, 0.6f, 0.05f};
  v.vibratoHz = 5.5f;
  v.vibratoDepth = 0.15f;
  v.vibratoDelay = 0.18f;
  return v;
}
Voice Bass(Wave w, float cutoff, float gain) {
  Voice v;
  v.wave = w;
  v.gain = gain;
  v.lowpass = cutoff;
  v.env = {0.003f, 0.08f, 0.7f, 0.03f};
  return v;
}
Voice Pad(float gain) {
  Voice v;
  v.wave = Wave::Triangle;
  v.gain = gain;
  v.env = {0.12f, 0.3f, 0.6f, 0.12f};
  return v;
}

// An upbeat minor-key battle.
Song Battle1() {
  Song s{150,
         8,
         {},
         {},
         {},
         {},
         {},
         {},
         false,
         Lead(Wave::Square, 0.25f, 0.2f),
         Bass(Wave::Saw, 900, 0.26f),
         Pad(0.045f)};
  s.chords = {{"A3", "C4", "E4"}, {"F3", "A3", "C4"}, {"G3", "B3", "D4"}, {"E3", "G#3", "B3"},
              {"A3", "C4", "E4"}, {"F3", "A3", "C4"}, {"G3", "B3", "D4"}, {"E3", "G#3", "B3"}};
  // Each string holds exactly eight words, one per eighth note; an extra word would push back
  // everything after it. The last bar ends on "." so that no note is held across the repeat.
  s.lead = {"E5 - A5 - G5 E5 D5 C5", "D5 - C5 A4 - - C5 D5", "B4 - D5 - G5 - F5 E5", "D5 - B4 - G#4 - B4 -",
            "E5 - A5 - G5 E5 D5 C5", "D5 - C5 A4 - - F5 E5", "D5 - G5 - B5 - A5 G5", "G#5 - E5 - B4 - - ."};
  for (const char* r : {"A", "F", "G", "E", "A", "F", "G", "E"}) {
    const std::string lo = std::string(r) + "2", hi = std::string(r) + "3";
    s.bass.push_back(lo + " " + hi + " " + lo + " " + hi + " " + lo + " " + hi + " " + lo + " " + hi);
  }
  s.kick = Repeat("k..kk...", 7);
  // The last bar has its own drum pattern, a small fill that marks the return to the start.
  s.kick.push_back("k..k....");
  s.snare = Repeat("..s...s.", 7);
  s.snare.push_back("..s.ss..");
  s.hats = Repeat("hhhhhhho", 7);
  s.hats.push_back("hhhhhh..");
  return s;
}

// A bright, marching major-key battle.
Song Battle2() {
  Voice lead = Lead(Wave::Saw, 0.5f, 0.16f);
  lead.lowpass = 3200;
  lead.detune = 9;
  lead.env = {0.02f, 0.15f, 0.7f, 0.06f};
  Song s{140, 8, {}, {}, {}, {}, {}, {}, false, lead, Bass(Wave::Square, 700, 0.28f), Pad(0.05f)};
  // The chords do not always have their root lowest: the second is A major written from C#4. The
  // bass line below supplies the root, so the two lists must change together.
  s.chords = {{"D4", "F#4", "A4"}, {"C#4", "E4", "A4"}, {"B3", "D4", "F#4"}, {"B3", "D4", "G4"},
              {"D4", "F#4", "A4"}, {"C#4", "E4", "A4"}, {"B3", "D4", "G4"},  {"C#4", "E4", "A4"}};
  s.lead = {"D5 - - A4 D5 - E5 F#5",  "E5 - - C#5 A4 - - .",   "B4 - D5 - F#5 - E5 D5", "D5 - - B4 G4 - - .",
            "A5 - - F#5 D5 - E5 F#5", "G5 - F#5 - E5 - C#5 -", "D5 - B4 - G5 - F#5 E5", "E5 - - - C#5 - - ."};
  for (const char* r : {"D", "A", "B", "G", "D", "A", "G", "A"}) {
    const std::string lo = std::string(r) + "2", hi = std::string(r) + "3";
    s.bass.push_back(lo + " . " + hi + " " + lo + " . " + lo + " " + hi + " .");
  }
  s.kick = Repeat("k...k.k.", 7);
  s.kick.push_back("k...k...");
  s.snare = Repeat("..s...s.", 7);
  s.snare.push_back("..s.s.ss");
  s.hats = Repeat("h.h.h.h.", 8);
  return s;
}

// A tense, driving fight against the strongest foes.
Song Battle3() {
  Voice lead = Lead(Wave::Square, 0.5f, 0.17f);
  lead.vibratoDepth = 0.25f;
  Song s{165, 8, {}, {}, {}, {}, {}, {}, true, lead, Bass(Wave::Saw, 700, 0.26f), Pad(0.04f)};
  s.chords = {{"E3", "G3", "B3"}, {"C4", "E4", "G4"}, {"D4", "F#4", "A4"}, {"B3", "D#4", "F#4"},
              {"E3", "G3", "B3"}, {"C4", "E4", "G4"}, {"A3", "C4", "E4"},  {"B3", "D#4", "F#4"}};
  s.lead = {"E5 - B4 - E5 F#5 G5 -",   "G5 - E5 - C5 - E5 G5",  "F#5 - A5 - F#5 - D5 -",
            "D#5 - F#5 - B5 - A5 F#5", "E5 - B4 - E5 F#5 G5 -", "C6 - B5 - G5 - E5 -",
            "A5 - G5 - F#5 - E5 -",    "D#5 - - - B4 - - ."};
  for (const char* r : {"E", "C", "D", "B", "E", "C", "A", "B"}) {
    const std::string lo = std::string(r) + "2", hi = std::string(r) + "3";
    std::string bar;
    // Four groups of four words make the sixteen steps that bass16 calls for.
    for (int i = 0; i < 4; ++i) bar += lo + " " + lo + " " + hi + " " + lo + " ";
    s.bass.push_back(bar);
  }
  s.kick = Repeat("k.k.k.k.", 7);
  s.kick.push_back("k.k.k...");
  s.snare = Repeat("..s...s.", 6);
  s.snare.push_back("..s...ss");
  s.snare.push_back("..s.s...");
  s.hats = Repeat("hohhhohh", 7);
  s.hats.push_back("hohhhh..");
  return s;
}

// A light, happy tune for the menus.
Song Title() {
  Voice bell;
  bell.wave = Wave::Sine;
  bell.gain = 0.3f;
  bell.octaveMix = 0.35f;
  bell.env = {0.003f, 0.35f, 0.15f, 0.08f};
  Voice bass = Bass(Wave::Triangle, 0, 0.32f);
  Song s{120, 8, {}, {}, {}, {}, {}, {}, false, bell, bass, Pad(0.05f)};
  s.drumGain = 0.35f;
  s.chords = {{"C4", "E4", "G4"}, {"A3", "C4", "E4"}, {"F3", "A3", "C4"}, {"G3", "B3", "D4"},
              {"C4", "E4", "G4"}, {"A3", "C4", "E4"}, {"D4", "F4", "A4"}, {"G3", "B3", "D4"}};
  s.lead = {"E5 - G5 - C6 - G5 -",  "A5 - G5 E5 - - C5 -", "F5 - A5 - C6 - A5 G5", "G5 - - - D5 - - .",
            "E5 - G5 - C6 - D6 E6", "D6 - C6 - A5 - G5 -", "F5 - E5 - D5 - F5 -",  "E5 - D5 - B4 - . ."};
  // The octave is part of the name here, because C and D are played in octave 3 and the other
  // roots in octave 2.
  for (const char* r : {"C3", "A2", "F2", "G2", "C3", "A2", "D3", "G2"}) {
    const std::string n = r;
    s.bass.push_back(n + " - . " + n + " " + n + " - . .");
  }
  s.kick = Repeat("k...k...", 8);
  s.snare = Repeat("..x...x.", 8);
  s.hats = Repeat("hhhhhhhh", 7);
  s.hats.push_back("hhhhhh..");
  return s;
}

struct Loop {
  std::string name;
  Song (*song)();
  // The loudest sample of the loop's mix (LoopStream::MixPeak), which only the whole mix knows: a test
  // checks it, and says the new value when a song changes.
  float mixPeak;
};

// The peaks are hexadecimal floats so that the exact bits survive in the source. They differ by
// song: the first is about 0.84 and the third about 1.16, which is above full scale.
const Loop kLoops[] = {
    {asset_names::BattleMusic(1), Battle1, 0x1.adde9cp-1f},
    {asset_names::BattleMusic(2), Battle2, 0x1.13f24cp+0f},
    {asset_names::BattleMusic(3), Battle3, 0x1.2817e8p+0f},
    {asset_names::kBgmTitle, Title, 0x1.fa3bbap-1f},
};

// An unknown name gives the first loop instead of failing, so a misspelt name is heard as the
// wrong song.
const Loop& Find(const std::string& name) {
  for (const Loop& l : kLoops)
    if (name == l.name) return l;
  return kLoops[0];
}

// The clip's name is passed apart from the loop, because a battle number out of range keeps its
// own name while playing the first loop.
eng::AudioClip Make(const std::string& clipName, const Loop& loop) {
  std::size_t length = 0;
  Sequence seq = Compose(loop.song(), length);
  LoopFinish finish;
  finish.mixPeak = loop.mixPeak;
#ifdef __EMSCRIPTEN__
  // The page's audio takes whole buffers: made whole here, where the scene is prepared, and not at
  // the first play in the middle of a frame.
  return ToClip(clipName, LoopStream::Whole(seq, length, finish));
#else
  return ToStreamClip(clipName, std::make_shared<LoopStream>(std::move(seq), length, finish));
#endif
}

}  // namespace

eng::AudioClip MakeBattleMusic(int n) {
  const std::string name = asset_names::BattleMusic(n);
  return Make(name, Find(n >= 1 && n <= asset_names::kBattleMusicCount ? name : asset_names::BattleMusic(1)));
}

eng::AudioClip MakeTitleMusic() { return Make(asset_names::kBgmTitle, Find(asset_names::kBgmTitle)); }

const std::vector<std::string>& MusicLoopNames() {
  // Built once, on the first call, in the order of kLoops; the returned reference stays valid for
  // later callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Loop& l : kLoops) v.push_back(l.name);
    return v;
  }();
  return names;
}

// The stored peak is left out on purpose of the finish settings here, so this result does not
// depend on the constant in kLoops.
std::vector<float> MakeWholeMusic(const std::string& name) {
  std::size_t length = 0;
  const Sequence seq = Compose(Find(name).song(), length);
  return LoopStream::Whole(seq, length, LoopFinish{});
}

// Measures the same composition that Make plays, which makes the result comparable with the
// constant in kLoops.
float MusicMixPeak(const std::string& name) {
  std::size_t length = 0;
  const Sequence seq = Compose(Find(name).song(), length);
  return LoopStream::MixPeak(seq, length);
}

}  // namespace art
