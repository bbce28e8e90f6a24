// The names code uses for pictures, sounds and particle presets against what the art registers,
// and each scene's asset list against both.
#include "art/asset_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "art/register_art.hpp"
#include "names/scene_names.hpp"
#include "platform/store/asset_library.hpp"
#include "scenes/scene_assets.hpp"

namespace {

namespace an = asset_names;

std::vector<std::string> Sprites() {
  std::vector<std::string> v(std::begin(an::kSprites), std::end(an::kSprites));
  for (const char* bg : an::kBackgrounds) v.push_back(an::Tall(bg));
  for (int n = 1; n <= an::kEnemyCount; ++n) v.push_back(an::Enemy(n));
  for (int n = 1; n <= an::kGachaCount; ++n) v.push_back(an::Gacha(n));
  for (int k = 0; k < an::kPieceSymbolCount; ++k) v.emplace_back(an::PieceSymbol(k));
  return v;
}

std::vector<std::string> Clips() {
  std::vector<std::string> v(std::begin(an::kClips), std::end(an::kClips));
  for (int n = 1; n <= an::kEnemyCount; ++n) v.push_back(an::EnemyAttackSound(n));
  for (int n = 1; n <= an::kBattleMusicCount; ++n) v.push_back(an::BattleMusic(n));
  for (int c = 1; c <= an::kVoiceCharacters; ++c)
    for (int e = 0; e < an::kVoicePhrases; ++e) v.push_back(an::Voice(c, e));
  return v;
}

std::vector<std::string> Particles() {
  std::vector<std::string> v(std::begin(an::kParticles), std::end(an::kParticles));
  for (int n = 1; n <= an::kEnemyAttackEffectCount; ++n) v.push_back(an::EnemyAttackEffect(n));
  return v;
}

// The makers are only registered, not run: cheap.
eng::AssetLibrary& Registered() {
  static eng::AssetLibrary lib = [] {
    eng::AssetLibrary l;
    art::RegisterAll(l);
    return l;
  }();
  return lib;
}

bool Known(const std::string& name) {
  const eng::AssetLibrary& lib = Registered();
  return lib.HasSprite(name) || lib.HasClip(name) || lib.HasParticle(name);
}

}  // namespace

TEST(AssetNames, TheArtRegistersEachNameAsItsKindAndNothingUnnamed) {
  const eng::AssetLibrary& lib = Registered();
  std::set<std::string> named;
  for (const std::string& n : Sprites()) {
    EXPECT_TRUE(lib.HasSprite(n)) << n;
    named.insert(n);
  }
  for (const std::string& n : Clips()) {
    EXPECT_TRUE(lib.HasClip(n)) << n;
    named.insert(n);
  }
  for (const std::string& n : Particles()) {
    EXPECT_TRUE(lib.HasParticle(n)) << n;
    named.insert(n);
  }
  // A registered name the header does not export is one no code can ask for by a checked name.
  EXPECT_EQ(lib.Names(), named);
}

TEST(AssetNames, EverySceneListsRegisteredAssetsAndPreparesWhatItUsesLater) {
  for (const char* scene : scene_names::kAll) {
    SCOPED_TRACE(scene);
    const scenes::SceneAssetList list = scenes::AssetsOf(scene);
    EXPECT_FALSE(list.assets.empty());
    for (const std::string& n : list.assets) EXPECT_TRUE(Known(n)) << n;
    for (const std::string& n : scenes::ForTallScreen(list.assets)) EXPECT_TRUE(Known(n)) << n;
    // What the scene looks up later is made ahead with the rest, not in the middle of a frame.
    for (const std::string& n : list.usedLater)
      EXPECT_NE(std::find(list.assets.begin(), list.assets.end(), n), list.assets.end()) << n;
  }
  EXPECT_TRUE(scenes::AssetsOf("NoSuchScene").assets.empty());
}
