#include "scenes/register_game.hpp"

#include "art/register_art.hpp"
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
#include "scenes/settings_scene.hpp"
#include "scenes/title_scene.hpp"

namespace game {

void RegisterGame(eng::Engine& engine) {
  art::RegisterAll(engine.assets());
  // The interface's own sounds, on the effects channel the player's setting governs.
  engine.uiSounds.click = "se_button";
  engine.uiSounds.pickUp = "se_pick";
  engine.uiSounds.drop = "se_drop";
  engine.uiSounds.screenChange = "se_screen";
  auto& reg = engine.scenes();
  reg.Register(kFirstScene, {scenes::BuildAwakeScene, scenes::AwakeSceneAssets()});
  reg.Register("TitleScene", {scenes::BuildTitleScene, scenes::TitleSceneAssets()});
  reg.Register(scenes::kMenuScene, {scenes::BuildMenuScene, scenes::MenuSceneAssets()});
  reg.Register(scenes::kSettingsScene, {scenes::BuildSettingsScene, scenes::SettingsSceneAssets()});
  reg.Register(scenes::kPracticeScene, {scenes::BuildPracticeScene, scenes::PracticeSceneAssets()});
  reg.Register("QuestScene", {scenes::BuildQuestScene, scenes::QuestSceneAssets()});
  reg.Register("LoadScene", {scenes::BuildLoadScene, scenes::LoadSceneAssets()});
  // The battle's pictures and sounds are what the loading screen prepares in the background.
  reg.Register("PlayScene", {scenes::BuildPlayScene, scenes::PlaySceneAssets(), scenes::PlaySceneStartAssets});
  reg.Register("ClearScene", {scenes::BuildClearScene, scenes::ClearSceneAssets()});
  reg.Register("GameOverScene", {scenes::BuildGameOverScene, scenes::GameOverSceneAssets(),
                                 [] { return scenes::OnlyChosenEnemy(scenes::GameOverSceneAssets()); }});
  reg.Register("GachaScene", {scenes::BuildGachaScene, scenes::GachaSceneAssets()});
  reg.Register("gacha2Scene", {scenes::BuildGacha2Scene, scenes::Gacha2SceneAssets()});
}

}  // namespace game
