#include "scenes/register_game.hpp"

#include <string>
#include <vector>

#include "art/register_art.hpp"
#include "battle/piece.hpp"
#include "battle/piece_kind.hpp"
#include "flow/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/awake_scene.hpp"
#include "scenes/clear_scene.hpp"
#include "scenes/gacha2_scene.hpp"
#include "scenes/gacha_scene.hpp"
#include "scenes/game_over_scene.hpp"
#include "scenes/load_scene.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/play_scene.hpp"
#include "scenes/practice_scene.hpp"
#include "scenes/quest_scene.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/settings_scene.hpp"
#include "scenes/title_scene.hpp"

namespace game {

namespace {

// The enemies' pictures and attack sounds ("enemy_1", "se_enemy_attack_1", ...).
std::vector<std::string> EnemyAssets(bool pictures, bool sounds) {
  std::vector<std::string> out;
  for (int n = 1; n <= 5; ++n) {
    if (pictures) out.push_back("enemy_" + std::to_string(n));
    if (sounds) out.push_back("se_enemy_attack_" + std::to_string(n));
  }
  return out;
}

}  // namespace

// The pieces' pictures, plain and with each kind's symbol: a board's pieces are made with its
// first fill, after the scene is built.
static std::vector<std::string> PiecePictures() {
  std::vector<std::string> names = {"piece"};
  for (int k = 0; k < kPieceKindCount; ++k) names.push_back(PieceSymbolSpriteName(static_cast<PieceKind>(k)));
  return names;
}

void RegisterGame(eng::Engine& engine) {
  art::RegisterAll(engine.assets());
  // The interface's own sounds, on the effects channel the player's setting governs.
  engine.uiSounds.click = "se_button";
  engine.uiSounds.pickUp = "se_pick";
  engine.uiSounds.drop = "se_drop";
  engine.uiSounds.screenChange = "se_screen";
  // On a screen taller than 9 : 16 the scenes show the taller backgrounds: those are what they
  // prepare.
  const bool tall = engine.screenHeight() > static_cast<int>(scenes::kit::kScreenH);
  auto fit = [tall](std::vector<std::string> names) {
    if (tall)
      for (std::string& n : names)
        if (n.rfind("bg_", 0) == 0) n += "_tall";
    return names;
  };
  auto reg = [&engine, &fit](const std::string& name, eng::SceneDef def) {
    def.assets = fit(std::move(def.assets));
    if (def.startAssets) def.startAssets = [start = std::move(def.startAssets), fit] { return fit(start()); };
    engine.scenes().Register(name, std::move(def));
  };
  reg(kFirstScene, {scenes::BuildAwakeScene, scenes::AwakeSceneAssets()});
  // The title's board is filled in its first frame.
  reg(scene_names::kTitle, {scenes::BuildTitleScene, scenes::TitleSceneAssets(), nullptr, PiecePictures()});
  reg(scenes::kMenuScene, {scenes::BuildMenuScene, scenes::MenuSceneAssets()});
  reg(scenes::kSettingsScene, {scenes::BuildSettingsScene, scenes::SettingsSceneAssets()});
  // The practice shows the chosen quest's enemy; the others are made for whichever is chosen next.
  reg(scenes::kPracticeScene,
               {scenes::BuildPracticeScene, scenes::PracticeSceneAssets(), nullptr, EnemyAssets(true, false)});
  // The quest list's buttons, with their enemies' pictures, are made in its first frame.
  reg(scene_names::kQuest,
               {scenes::BuildQuestScene, scenes::QuestSceneAssets(), nullptr, EnemyAssets(true, false)});
  // The loading screen makes every enemy's picture ahead of the battle, which then has less to load.
  reg(scene_names::kLoad,
               {scenes::BuildLoadScene, scenes::LoadSceneAssets(), nullptr, EnemyAssets(true, false)});
  // The battle's pictures and sounds are what the loading screen prepares in the background.
  // Its pieces come with the first fill and the enemy with the stage's first frame.
  std::vector<std::string> playLater = EnemyAssets(true, true);
  const std::vector<std::string> pieces = PiecePictures();
  playLater.insert(playLater.end(), pieces.begin(), pieces.end());
  playLater.emplace_back("piece_glow");
  reg(scene_names::kPlay,
               {scenes::BuildPlayScene, scenes::PlaySceneAssets(), scenes::PlaySceneStartAssets, playLater});
  reg(scene_names::kClear, {scenes::BuildClearScene, scenes::ClearSceneAssets()});
  // The enemy's picture comes with its record, which an earlier scene may have read already.
  reg(scene_names::kGameOver, {scenes::BuildGameOverScene, scenes::GameOverSceneAssets(),
                                        [] { return scenes::OnlyChosenEnemy(scenes::GameOverSceneAssets()); },
                                        EnemyAssets(true, false)});
  reg(scene_names::kGacha, {scenes::BuildGachaScene, scenes::GachaSceneAssets()});
  reg(scene_names::kGacha2, {scenes::BuildGacha2Scene, scenes::Gacha2SceneAssets()});
}

}  // namespace game
