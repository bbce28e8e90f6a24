#include "scenes/scene_assets.hpp"

#include <algorithm>
#include <iterator>

#include "art/asset_names.hpp"
#include "names/scene_names.hpp"

namespace scenes {

namespace an = asset_names;
namespace sn = scene_names;

namespace {

void Add(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

std::vector<std::string> Enemies() {
  std::vector<std::string> out;
  for (int n = 1; n <= an::kEnemyCount; ++n) out.push_back(an::Enemy(n));
  return out;
}

// Each enemy's picture followed by its attack sound.
std::vector<std::string> EnemiesWithSounds() {
  std::vector<std::string> out;
  for (int n = 1; n <= an::kEnemyCount; ++n) {
    out.push_back(an::Enemy(n));
    out.push_back(an::EnemyAttackSound(n));
  }
  return out;
}

std::vector<std::string> PieceSymbols() {
  std::vector<std::string> out;
  for (int k = 0; k < an::kPieceSymbolCount; ++k) out.emplace_back(an::PieceSymbol(k));
  return out;
}

// The pieces' pictures, plain and with each kind's symbol: a board's pieces are made with its
// first fill, after the scene is built.
std::vector<std::string> PiecePictures() {
  std::vector<std::string> out = {an::kPiece};
  Add(out, PieceSymbols());
  return out;
}

std::vector<std::string> Gachas() {
  std::vector<std::string> out;
  for (int n = 1; n <= an::kGachaCount; ++n) out.push_back(an::Gacha(n));
  return out;
}

std::vector<std::string> Voices() {
  std::vector<std::string> out;
  for (int c = 1; c <= an::kVoiceCharacters; ++c)
    for (int e = 0; e < an::kVoicePhrases; ++e) out.push_back(an::Voice(c, e));
  return out;
}

// The first screen shows while the title's pictures are made.
SceneAssetList Awake() {
  SceneAssetList l{{an::kBgTitle}};
  l.nextScenes = {sn::kTitle};
  return l;
}

SceneAssetList Title() {
  SceneAssetList l{{an::kBgTitle, an::kPiece, an::kIconLock, an::kBgmTitle, an::kIconShare, an::kIconCamera}};
  Add(l.assets, Enemies());
  Add(l.assets, PieceSymbols());
  // Its board is filled in its first frame.
  l.usedLater = PiecePictures();
  // While it shows, the quest list's and the battle's pictures and sounds are made.
  l.nextScenes = {sn::kQuest, sn::kLoad, sn::kPlay};
  return l;
}

SceneAssetList Menu() {
  return {{an::kBgMenu, an::kBgmTitle, an::kIconShare, an::kIconCamera, an::kBadgePlay, an::kBadgeAppStore}};
}

SceneAssetList Settings() { return {{an::kBgMenu, an::kBgmTitle}}; }

// The practice shows the chosen quest's enemy; the others are made for whichever is chosen next.
SceneAssetList Practice() {
  SceneAssetList l{{an::kBgBattle, an::kPlayer, an::kSeMyAttack, an::kFxMyAttack}};
  Add(l.assets, Enemies());
  l.usedLater = Enemies();
  return l;
}

// The quest list's buttons, with their enemies' pictures, are made in its first frame.
SceneAssetList Quest() {
  SceneAssetList l{{an::kBgMenu, an::kPlayer, an::kBgmTitle}};
  Add(l.assets, Enemies());
  l.usedLater = Enemies();
  l.nextScenes = {sn::kLoad, sn::kPlay};
  return l;
}

// The loading screen makes every enemy's picture ahead of the battle, which then has less to load.
SceneAssetList Load() {
  SceneAssetList l{{an::kBgMenu}};
  Add(l.assets, Enemies());
  l.usedLater = Enemies();
  return l;
}

// What the loading screen prepares in the background. The pieces come with the first fill, the
// enemy with the stage's first frame, and the interface's sounds of a press, a pick-up and a drop
// with the first of each (made then, they held up that frame by a few tenths of a millisecond).
SceneAssetList Play() {
  SceneAssetList l{{an::kBgBattle, an::kPiece, an::kPieceGlow, an::kPlayer, an::kIconAttack, an::kIconHeal,
                    an::kParticleDot, an::kParticleStar, an::kParticleSpark, an::kParticleHeart, an::kSeSwap,
                    an::kSeCombo, an::kSeStart, an::kSeAppear, an::kSeKilled, an::kSeDead, an::kSeMyAttack}};
  for (int n = 1; n <= an::kBattleMusicCount; ++n) l.assets.push_back(an::BattleMusic(n));
  Add(l.assets, EnemiesWithSounds());
  Add(l.assets, PieceSymbols());
  l.startsWithChosenEnemy = true;
  // The battle comes back after every result screen: its pictures and sounds stay made.
  l.keepsOwnAssets = true;
  l.usedLater = EnemiesWithSounds();
  Add(l.usedLater, PiecePictures());
  l.usedLater.emplace_back(an::kPieceGlow);
  for (const char* ui : {an::kSeButton, an::kSePick, an::kSeDrop}) {
    l.assets.emplace_back(ui);
    l.usedLater.emplace_back(ui);
  }
  return l;
}

SceneAssetList Clear() {
  return {{an::kBgMenu, an::kPlayer, an::kBgmTitle, an::kSeExpTick, an::kSeLevelUp, an::kIconShare,
           an::kIconCamera, an::kFxSparkle, an::kFxLevelUp}};
}

// The enemy's picture comes with its record, which an earlier scene may have read already.
SceneAssetList GameOver() {
  SceneAssetList l{{an::kBgBattle, an::kIconShare, an::kIconCamera}};
  Add(l.assets, Enemies());
  l.startsWithChosenEnemy = true;
  l.usedLater = Enemies();
  return l;
}

SceneAssetList Gacha() {
  SceneAssetList l{{an::kBgGacha, an::kPlayer, an::kBgmTitle}};
  Add(l.assets, Gachas());
  return l;
}

SceneAssetList Gacha2() {
  SceneAssetList l{{an::kBgGacha, an::kParticleStar, an::kSeReveal1, an::kSeReveal2, an::kSeReveal3,
                    an::kSeStar, an::kSeDrumRoll}};
  Add(l.assets, Gachas());
  // The characters' voices, which the lottery content names: made ahead with the rest.
  Add(l.assets, Voices());
  return l;
}

}  // namespace

SceneAssetList AssetsOf(const std::string& scene) {
  struct Row {
    const char* scene;
    SceneAssetList (*list)();
  };
  static constexpr Row kRows[] = {
      {sn::kAwake, Awake},   {sn::kTitle, Title}, {sn::kQuest, Quest},       {sn::kLoad, Load},
      {sn::kPlay, Play},     {sn::kClear, Clear}, {sn::kGameOver, GameOver}, {sn::kGacha, Gacha},
      {sn::kGacha2, Gacha2}, {sn::kMenu, Menu},   {sn::kSettings, Settings}, {sn::kPractice, Practice},
  };
  for (const Row& r : kRows)
    if (scene == r.scene) return r.list();
  return {};
}

std::vector<std::string> StartAssets(const SceneAssetList& list, int chosenQuest) {
  if (!list.startsWithChosenEnemy) return list.assets;
  std::vector<std::string> kept;
  for (const std::string& name : list.assets) {
    bool other = false;
    for (int n = 1; n <= an::kEnemyCount && !other; ++n)
      other = n != chosenQuest && (name == an::Enemy(n) || name == an::EnemyAttackSound(n));
    if (!other) kept.push_back(name);
  }
  return kept;
}

std::vector<std::string> ForTallScreen(std::vector<std::string> names) {
  for (std::string& n : names)
    if (std::any_of(std::begin(an::kBackgrounds), std::end(an::kBackgrounds),
                    [&n](const char* bg) { return n == bg; }))
      n = an::Tall(n);
  return names;
}

}  // namespace scenes
