#include "scenes/register_game.hpp"

#include "art/register_art.hpp"
#include "flow/scene_names.hpp"
#include "platform/core/engine.hpp"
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
  reg.Register(scene_names::kTitle, {scenes::BuildTitleScene, scenes::TitleSceneAssets()});
  reg.Register(scenes::kMenuScene, {scenes::BuildMenuScene, scenes::MenuSceneAssets()});
  reg.Register(scenes::kSettingsScene, {scenes::BuildSettingsScene, scenes::SettingsSceneAssets()});
  reg.Register(scenes::kPracticeScene, {scenes::BuildPracticeScene, scenes::PracticeSceneAssets()});
  reg.Register(scene_names::kQuest, {scenes::BuildQuestScene, scenes::QuestSceneAssets()});
  reg.Register(scene_names::kLoad, {scenes::BuildLoadScene, scenes::LoadSceneAssets()});
  // The battle's pictures and sounds are what the loading screen prepares in the background.
  reg.Register(scene_names::kPlay, {scenes::BuildPlayScene, scenes::PlaySceneAssets(), scenes::PlaySceneStartAssets});
  reg.Register(scene_names::kClear, {scenes::BuildClearScene, scenes::ClearSceneAssets()});
  reg.Register(scene_names::kGameOver, {scenes::BuildGameOverScene, scenes::GameOverSceneAssets(),
                                 [] { return scenes::OnlyChosenEnemy(scenes::GameOverSceneAssets()); }});
  reg.Register(scene_names::kGacha, {scenes::BuildGachaScene, scenes::GachaSceneAssets()});
  reg.Register(scene_names::kGacha2, {scenes::BuildGacha2Scene, scenes::Gacha2SceneAssets()});
}

}  // namespace game
