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
#include "scenes/scene_kit.hpp"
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
  reg("TitleScene", {scenes::BuildTitleScene, scenes::TitleSceneAssets()});
  reg(scenes::kMenuScene, {scenes::BuildMenuScene, scenes::MenuSceneAssets()});
  reg(scenes::kSettingsScene, {scenes::BuildSettingsScene, scenes::SettingsSceneAssets()});
  reg(scenes::kPracticeScene, {scenes::BuildPracticeScene, scenes::PracticeSceneAssets()});
  reg("QuestScene", {scenes::BuildQuestScene, scenes::QuestSceneAssets()});
  reg("LoadScene", {scenes::BuildLoadScene, scenes::LoadSceneAssets()});
  // The battle's pictures and sounds are what the loading screen prepares in the background.
  reg("PlayScene", {scenes::BuildPlayScene, scenes::PlaySceneAssets(), scenes::PlaySceneStartAssets});
  reg("ClearScene", {scenes::BuildClearScene, scenes::ClearSceneAssets()});
  reg("GameOverScene", {scenes::BuildGameOverScene, scenes::GameOverSceneAssets(),
                        [] { return scenes::OnlyChosenEnemy(scenes::GameOverSceneAssets()); }});
  reg("GachaScene", {scenes::BuildGachaScene, scenes::GachaSceneAssets()});
  reg("gacha2Scene", {scenes::BuildGacha2Scene, scenes::Gacha2SceneAssets()});
}

}  // namespace game
