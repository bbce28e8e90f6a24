/*
 * Hooks the game into an engine: the notices and the sideways text go in first, then the art, the
 * interface's sounds and the scenes. Each scene passes through one local helper, which joins its
 * builder with its list from AssetsOf and, on a tall screen, swaps the background names in that
 * list. Nothing is built here: the builders are only stored in the scene definitions.
 */
#include "scenes/register_game.hpp"

#include <string>
#include <vector>

#include "art/asset_names.hpp"
#include "art/register_art.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "progress/progress_keys.hpp"
#include "quest/quest_manager.hpp"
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
#include "scenes/scene_assets.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/settings_scene.hpp"
#include "scenes/title_scene.hpp"

namespace game {

namespace {
// The panel over a phone held sideways.
constexpr const char* kTurnUprightText = "たてにしてね";
}  // namespace

void GiveEngineWords(eng::Engine& engine) {
  engine.SetSaveNotices(progress_keys::kCannotSaveNotice, progress_keys::kOtherCopyNotice);
  engine.SetSidewaysText(kTurnUprightText);
}

void RegisterGame(eng::Engine& engine) {
  namespace an = asset_names;
  GiveEngineWords(engine);
  art::RegisterAll(engine.assets());
  // The interface's own sounds, on the effects channel the player's setting governs.
  engine.uiSounds.click = an::kSeButton;
  engine.uiSounds.pickUp = an::kSePick;
  engine.uiSounds.drop = an::kSeDrop;
  engine.uiSounds.screenChange = an::kSeScreen;
  // On a screen taller than 9 : 16 the scenes show the taller backgrounds: those are what they
  // prepare.
  const bool tall = engine.screenHeight() > static_cast<int>(scenes::kit::kScreenH);
  // The height is compared once, at registration, and the answer is copied into the lambda: 2340
  // pixels gives the tall names, 1920 leaves the names as they are.
  auto fit = [tall](std::vector<std::string> names) {
    return tall ? scenes::ForTallScreen(std::move(names)) : names;
  };
  auto reg = [&engine, &fit](const char* name, eng::SceneBuilder build) {
    // The name must be one AssetsOf has a row for; with another the scene would still register,
    // but with empty lists.
    const scenes::SceneAssetList list = scenes::AssetsOf(name);
    // Every screen can be played with keys and a pad: its focus ring comes last, over the rest.
    auto withFocus = [build = std::move(build)](eng::Scene& s) {
      build(s);
      // A builder that has already made a ring keeps it with its own key settings, since
      // AddFocusRing then returns the existing one.
      scenes::kit::AddFocusRing(s);
    };
    eng::SceneDef def{std::move(withFocus), fit(list.assets)};
    // Called after this function has returned, so list and fit are captured by copy; only the
    // engine is held by reference and must outlive the definition. The quest number is read at
    // each call, so it is the current choice that counts.
    if (list.startsWithChosenEnemy) def.startAssets = [&engine, list, fit] {
        return fit(scenes::StartAssets(list, QuestManager::characterNumber(engine)));
      };
    def.usedLater = fit(list.usedLater);
    def.keepsOwnAssets = list.keepsOwnAssets;
    // These are scene names, not pictures, so they do not go through fit.
    def.nextScenes = list.nextScenes;
    engine.scenes().Register(name, std::move(def));
  };
  reg(kFirstScene, scenes::BuildAwakeScene);
  reg(scene_names::kTitle, scenes::BuildTitleScene);
  reg(scene_names::kMenu, scenes::BuildMenuScene);
  reg(scene_names::kSettings, scenes::BuildSettingsScene);
  reg(scene_names::kPractice, scenes::BuildPracticeScene);
  reg(scene_names::kQuest, scenes::BuildQuestScene);
  reg(scene_names::kLoad, scenes::BuildLoadScene);
  reg(scene_names::kPlay, scenes::BuildPlayScene);
  reg(scene_names::kClear, scenes::BuildClearScene);
  reg(scene_names::kGameOver, scenes::BuildGameOverScene);
  reg(scene_names::kGacha, scenes::BuildGachaScene);
  reg(scene_names::kGacha2, scenes::BuildGacha2Scene);
}

}  // namespace game
