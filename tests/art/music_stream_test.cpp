// Music made as it plays: every sample the same as the loop made in one go, however the player
// reads it, round after round; and the pieces it is made of sound the same made piece by piece.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "art/loop_stream.hpp"
#include "art/music.hpp"
#include "art/synth.hpp"

namespace {

using namespace art::synth;

std::string Hex(float x) {
  char b[32];
  std::snprintf(b, sizeof b, "%af", static_cast<double>(x));
  return b;
}

// Reads n samples from r in chunks that cycle through sizes.
std::vector<float> ReadInChunks(eng::ClipReader& r, std::size_t n, const std::vector<std::size_t>& sizes) {
  std::vector<float> out(n);
  for (std::size_t at = 0, k = 0; at < n; ++k) {
    const std::size_t c = std::min(sizes[k % sizes.size()], n - at);
    r.Read(out.data() + at, c);
    at += c;
  }
  return out;
}

TEST(MusicStream, EverySampleIsTheWholeLoopsRoundAfterRound) {
  for (const std::string& name : art::MusicLoopNames()) {
    SCOPED_TRACE(name);
    const std::vector<float> whole = art::MakeWholeMusic(name);
    const eng::AudioClip clip =
        name == "bgm_title" ? art::MakeTitleMusic() : art::MakeBattleMusic(name.back() - '0');
    ASSERT_TRUE(clip.stream);
    EXPECT_TRUE(clip.samples.empty()) << "a stream holds no PCM";
    ASSERT_EQ(clip.frames(), whole.size());
    EXPECT_EQ(clip.name, name);
    // Two rounds and a bit, in the mixer's block size and in odd sizes that split events anywhere.
    const std::size_t n = whole.size() * 2 + 5000;
    for (const auto& sizes :
         {std::vector<std::size_t>{2048}, std::vector<std::size_t>{1, 7, 333, 4096, 13}}) {
      const auto reader = clip.stream->Open();
      const std::vector<float> got = ReadInChunks(*reader, n, sizes);
      std::size_t bad = 0;
      for (std::size_t i = 0; i < n; ++i) bad += got[i] != whole[i % whole.size()];
      EXPECT_EQ(bad, 0u) << "the stream's mix peak may be stale: the song's is now "
                         << Hex(art::MusicMixPeak(name));
    }
  }
}

TEST(MusicStream, ReadersAreIndependent) {
  const eng::AudioClip clip = art::MakeBattleMusic(2);
  const auto a = clip.stream->Open(), b = clip.stream->Open();
  std::vector<float> x(30000), y(30000);
  a->Read(x.data(), 10000);
  b->Read(y.data(), 30000);  // b runs ahead; a goes on from where it was
  a->Read(x.data() + 10000, 20000);
  EXPECT_EQ(x, y);
}

// Every kind of event, made in pieces of any size, is the same as made whole by its Add... function.
TEST(SynthEvent, PiecesSoundTheSameAsTheWhole) {
  Voice plain;
  Voice rich;
  rich.wave = Wave::Saw;
  rich.detune = 9;
  rich.lowpass = 3200;
  rich.octaveMix = 0.3f;
  rich.vibratoDepth = 0.2f;
  rich.vibratoHz = 5;
  rich.vibratoDelay = 0.05f;
  rich.slide = 2;
  Voice noise;
  noise.wave = Wave::Noise;
  noise.octaveMix = 0.5f;
  struct Case {
    const char* what;
    Event event;
    void (*whole)(Buffer&);
  };
  const std::vector<Case> cases = {
      {"square note", Event::Note(0.01, 440, 0.2f, plain),
       [](Buffer& b) { AddNote(b, 0.01, 440, 0.2f, Voice{}); }},
      {"rich saw note", Event::Note(0, 220, 0.3f, rich),
       [](Buffer& b) {
         Voice v;
         v.wave = Wave::Saw;
         v.detune = 9;
         v.lowpass = 3200;
         v.octaveMix = 0.3f;
         v.vibratoDepth = 0.2f;
         v.vibratoHz = 5;
         v.vibratoDelay = 0.05f;
         v.slide = 2;
         AddNote(b, 0, 220, 0.3f, v);
       }},
      {"noise note", Event::Note(0, 1000, 0.1f, noise),
       [](Buffer& b) {
         Voice v;
         v.wave = Wave::Noise;
         v.octaveMix = 0.5f;
         AddNote(b, 0, 1000, 0.1f, v);
       }},
      {"kick", Event::Kick(0.002, 0.5f), [](Buffer& b) { AddKick(b, 0.002, 0.5f); }},
      {"snare", Event::Snare(0, 0.35f), [](Buffer& b) { AddSnare(b, 0, 0.35f); }},
      {"open hat", Event::Hat(0, 0.2f, 0.09f), [](Buffer& b) { AddHat(b, 0, 0.2f, 0.09f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buffer whole;
    c.whole(whole);
    Event e = c.event;
    ASSERT_EQ(whole.size(), e.start() + e.length());
    Buffer pieces(whole.size(), 0.0f);
    for (std::size_t at = e.start(), k = 0; at < whole.size(); ++k) {
      const std::size_t n = std::min<std::size_t>(k % 5 == 0 ? 1 : 17 + k * 31 % 500, whole.size() - at);
      e.Render(pieces.data() + at, n);
      at += n;
    }
    EXPECT_EQ(pieces, whole);
    // Restarted, it plays again from its first sample.
    e.Restart();
    Buffer again(whole.size(), 0.0f);
    e.Render(again.data() + e.start(), e.length());
    EXPECT_EQ(again, whole);
  }
}

}  // namespace
