// The generated art: every shared name is there, pictures have their sizes and real content, sounds are
// audible and in range, music loops close on themselves, and everything is made the same way each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/register_art.hpp"
#include "platform/store/asset_library.hpp"
#include "shared_art.hpp"

namespace {

// Lists by hand the names the tests below walk, 20 fixed ones plus five enemies and five gacha
// pictures, 30 in all. The list is written out rather than read from the library, so a picture
// that loses its registration fails a test instead of dropping out of the loop. The tests take the
// art itself from SharedArt().
std::vector<std::string> SpriteNames() {
  std::vector<std::string> v = {"piece",         "piece_glow",     "player",         "bg_battle",
                                "bg_title",      "bg_menu",        "bg_gacha",       "icon_attack",
                                "icon_heal",     "icon_share",     "icon_camera",    "icon_link",
                                "badge_play",    "badge_appstore", "icon_lock",      "particle_dot",
                                "particle_star", "particle_spark", "particle_heart", "frame_panel"};
  for (int n = 1; n <= 5; ++n) {
    v.push_back("enemy_" + std::to_string(n));
    v.push_back("gacha_" + std::to_string(n));
  }
  return v;
}

std::vector<std::string> MusicNames() { return {"bgm_1", "bgm_2", "bgm_3", "bgm_title"}; }

// Gives 50 names: 16 effects, 5 enemy attacks, the 4 music loops and 25 voices. Voice characters
// count from 1 but phrases from 0, so the last voice is voice_5_4.
std::vector<std::string> ClipNames() {
  std::vector<std::string> v = {"se_swap",     "se_combo",    "se_start",     "se_appear",
                                "se_killed",   "se_dead",     "se_my_attack", "se_button",
                                "se_levelup",  "se_exp_tick", "se_star",      "se_reveal_1",
                                "se_reveal_2", "se_reveal_3", "se_drumroll",  "se_coin"};
  for (int n = 1; n <= 5; ++n) v.push_back("se_enemy_attack_" + std::to_string(n));
  for (const auto& m : MusicNames()) v.push_back(m);
  for (int c = 1; c <= 5; ++c)
    for (int e = 0; e < 5; ++e) v.push_back("voice_" + std::to_string(c) + "_" + std::to_string(e));
  return v;
}

const std::vector<std::string> kParticles = {
    "fx_my_attack",    "fx_enemy_attack_1", "fx_enemy_attack_2", "fx_enemy_attack_3", "fx_appear_me",
    "fx_appear_enemy", "fx_killed",         "fx_dead",           "fx_my_heal",        "fx_enemy_heal",
    "fx_combo",        "fx_sparkle",        "fx_levelup"};

using testart::SharedArt;

// Pixels lie row by row, four bytes each with alpha last. In a 320 by 320 picture the corner (319,
// 319) gives (319 * 320 + 319) * 4 + 3 = 409599, the last byte of the buffer. There is no bounds
// check, so x and y must lie inside the picture.
int Alpha(const eng::Sprite& s, int x, int y) {
  return s.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4 + 3];
}

}  // namespace

TEST(Art, EverySharedNameIsRegistered) {
  eng::AssetLibrary& lib = SharedArt();
  for (const auto& n : SpriteNames()) EXPECT_TRUE(lib.HasSprite(n)) << n;
  for (const auto& n : ClipNames()) EXPECT_TRUE(lib.HasClip(n)) << n;
  for (const auto& n : kParticles) EXPECT_TRUE(lib.HasParticle(n)) << n;
}

TEST(Art, PicturesHaveTheirSizesAndContent) {
  struct Size {
    std::string prefix;
    int w, h;
  };
  // Rows match by the start of the name, so "enemy_" covers all five enemies. piece_glow also
  // starts with "piece" and is excluded by hand below. Icons, badges and particles match no row,
  // and only their buffer size and coverage are checked.
  const std::vector<Size> sizes = {{"piece", 180, 180},
                                   {"enemy_", 512, 512},
                                   {"player", 320, 320},
                                   {"gacha_", 640, 640},
                                   {"bg_", 270, 480}};
  for (const auto& name : SpriteNames()) {
    SCOPED_TRACE(name);
    const eng::SpriteRef s = SharedArt().GetSprite(name);
    // Fatal, because the lines below dereference the reference.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, name);
    ASSERT_EQ(s->rgba.size(), static_cast<std::size_t>(s->width) * s->height * 4);
    for (const auto& sz : sizes)
      if (name.rfind(sz.prefix, 0) == 0 && name != "piece_glow") {
        EXPECT_EQ(s->width, sz.w);
        EXPECT_EQ(s->height, sz.h);
      }
    // A real picture, not an empty canvas or a stray pixel.
    std::size_t covered = 0;
    for (std::size_t i = 3; i < s->rgba.size(); i += 4) covered += s->rgba[i] > 128;
    // More than a fiftieth of the pixels must be over half opaque: for a 180 by 180 piece, more
    // than 648 of 32400.
    EXPECT_GT(covered, s->rgba.size() / 4 / 50);
  }
}

TEST(Art, CharactersStandOnATransparentBackground) {
  for (const std::string name : {"enemy_1", "enemy_2", "enemy_3", "enemy_4", "enemy_5", "player"}) {
    SCOPED_TRACE(name);
    const eng::SpriteRef s = SharedArt().GetSprite(name);
    const int w = s->width - 1, h = s->height - 1;
    // The sum is zero only when all four corners are fully transparent.
    EXPECT_EQ(Alpha(*s, 0, 0) + Alpha(*s, w, 0) + Alpha(*s, 0, h) + Alpha(*s, w, h), 0);
    EXPECT_EQ(Alpha(*s, w / 2, h / 2), 255);  // the body is solid
  }
}

// Pictures that the game tints must be grey, or the tint would no longer give the kind's own colour.
TEST(Art, TintedPicturesAreGrey) {
  for (const std::string name :
       {"piece", "piece_glow", "particle_dot", "particle_star", "particle_spark", "particle_heart"}) {
    SCOPED_TRACE(name);
    const eng::SpriteRef s = SharedArt().GetSprite(name);
    int worst = 0;
    for (std::size_t i = 0; i < s->rgba.size(); i += 4) {
      // A fully transparent pixel shows no colour, so its channels may hold anything.
      if (s->rgba[i + 3] == 0) continue;
      worst =
          std::max({worst, std::abs(s->rgba[i] - s->rgba[i + 1]), std::abs(s->rgba[i + 1] - s->rgba[i + 2])});
    }
    // Neighbouring channels may differ by one step out of 255, which leaves room for rounding.
    EXPECT_LE(worst, 1);
  }
  // The piece's face is white where the light hits it, so the brightest part shows the palette colour itself.
  const eng::SpriteRef p = SharedArt().GetSprite("piece");
  // Reading red alone is enough here, since the loop above has held the channels to within one
  // step of each other. Pixels that are not fully opaque are left out.
  int brightest = 0;
  for (std::size_t i = 0; i < p->rgba.size(); i += 4)
    if (p->rgba[i + 3] == 255) brightest = std::max<int>(brightest, p->rgba[i]);
  EXPECT_EQ(brightest, 255);
}

TEST(Art, SoundsAreAudibleAndInRange) {
  // Holds whole recordings, so two identical voices collapse into one entry and the count at the
  // end falls below 25.
  std::set<std::vector<float>> distinctVoices;
  for (const auto& name : ClipNames()) {
    SCOPED_TRACE(name);
    const eng::ClipRef c = SharedArt().GetClip(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, name);
    EXPECT_EQ(c->sampleRate, 44100);
    const std::vector<float> samples = c->AllSamples();
    ASSERT_FALSE(samples.empty());
    float peak = 0;
    for (float x : samples) {
      // Must come before the max: a NaN compares false with everything, so std::max would keep the
      // old peak and hide it.
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.2f);
    // Music names match neither branch, and their length is checked in the loop test instead.
    if (name.rfind("voice_", 0) == 0) {
      EXPECT_LT(c->length(), 2.5f);
      distinctVoices.insert(samples);
    } else if (name.rfind("se_", 0) == 0) {
      EXPECT_LT(c->length(), 2.5f) << "sound effects stay short";
    }
  }
  EXPECT_EQ(distinctVoices.size(), 25u);
}

TEST(Art, MusicLoopsCloseOnThemselves) {
  for (const auto& name : MusicNames()) {
    SCOPED_TRACE(name);
    const eng::ClipRef c = SharedArt().GetClip(name);
    EXPECT_GE(c->length(), 8.0f);
    EXPECT_LE(c->length(), 16.5f);
    const auto s = c->AllSamples();
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    // The seam: every note has died away before the end (none is cut off by the wrap), and the start
    // opens from silence.
    float tail = 0;
    // 441 samples are the last 10 ms at 44100 Hz.
    for (std::size_t i = 0; i < 441; ++i) tail = std::max(tail, std::fabs(s[s.size() - 1 - i]));
    EXPECT_LT(tail, 0.02f);
    // And the music is not a near-silence between its ends.
    double energy = 0;
    // This is the root mean square over the whole loop, so a single loud note cannot carry it as
    // it could the peak check. The sum is a double because hundreds of thousands of small squares
    // would lose precision in a float.
    for (float x : s) energy += x * x;
    EXPECT_GT(std::sqrt(energy / s.size()), 0.05);
  }
}

TEST(Art, ParticlePresetsAreSensible) {
  std::set<std::pair<float, float>> colours;
  for (const auto& name : kParticles) {
    SCOPED_TRACE(name);
    const eng::ParticlePreset& p = SharedArt().GetParticle(name);
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.5f);
    // A preset may emit in one burst, at a steady rate or both, but not neither.
    EXPECT_GT(p.burst + p.ratePerSecond, 0);
    EXPECT_TRUE(SharedArt().HasSprite(p.sprite)) << p.sprite;
    // Folds each colour pair into a key with unequal weights, so pure red, green and blue starts
    // give 7, 3 and 1. The end colour's green is not in the key, so effects that differ only there
    // count as the same.
    colours.insert(
        {p.startColor.r * 7 + p.startColor.g * 3 + p.startColor.b, p.endColor.r + p.endColor.b * 5});
  }
  // Each effect has colours of its own.
  EXPECT_EQ(colours.size(), kParticles.size());
}

TEST(Art, GenerationIsDeterministic) {
  // A second library makes its own art, to be compared with the shared one. Equality is exact,
  // with no tolerance for the float samples, so makers must not depend on unseeded randomness or
  // on what was made before them.
  eng::AssetLibrary fresh;
  art::RegisterAll(fresh);
  for (const std::string name : {"piece", "enemy_3", "gacha_2", "bg_title"})
    EXPECT_EQ(fresh.GetSprite(name)->rgba, SharedArt().GetSprite(name)->rgba) << name;
  for (const std::string name : {"se_combo", "se_drumroll", "voice_4_2", "bgm_3"})
    EXPECT_EQ(fresh.GetClip(name)->AllSamples(), SharedArt().GetClip(name)->AllSamples()) << name;
}
