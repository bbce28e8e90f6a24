#pragma once
// The whole game on the test host: every scene registered as a run registers it, the saved
// progress in a folder of the test's own, and the art made once per test run and shared.
#include <memory>
#include <string>
#include <vector>

#include "art/register_art.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/store/progress_store.hpp"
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
#include "scenes/register_game.hpp"
#include "scenes/title_scene.hpp"
#include "shared_art.hpp"

namespace gametest {

inline std::vector<std::string> AllSceneAssets() {
  std::vector<std::string> all;
  for (const auto& list : {scenes::AwakeSceneAssets(), scenes::TitleSceneAssets(), scenes::QuestSceneAssets(),
                           scenes::LoadSceneAssets(), scenes::PlaySceneAssets(), scenes::ClearSceneAssets(),
                           scenes::GameOverSceneAssets(), scenes::GachaSceneAssets(), scenes::Gacha2SceneAssets(),
                           scenes::MenuSceneAssets(), scenes::PracticeSceneAssets()})
    all.insert(all.end(), list.begin(), list.end());
  // The interface's own sounds (clicks, pieces, screen changes).
  for (const char* ui : {"se_button", "se_pick", "se_drop", "se_screen"}) all.push_back(ui);
  // The backgrounds of taller screens.
  for (const char* bg : {"bg_battle", "bg_title", "bg_menu", "bg_gacha"})
    all.push_back(std::string(bg) + "_tall");
  for (int c = 1; c <= 5; ++c)
    for (int e = 0; e < 5; ++e) all.push_back("voice_" + std::to_string(c) + "_" + std::to_string(e));
  return all;
}

// The game as a run registers it, with the scenes' pictures and sounds copied from the shared art.
inline void RegisterGame(eng::Engine& engine) {
  game::RegisterGame(engine);
  testart::CopySharedArt(engine.assets(), AllSceneAssets());
}

// A test host running the game, its progress kept in dataDir.
inline std::unique_ptr<eng::TestHost> MakeGame(const std::filesystem::path& dataDir, eng::EngineOptions opt = {}) {
  auto host = std::make_unique<eng::TestHost>(opt);
  host->engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host->engine().log(), dataDir));
  RegisterGame(host->engine());
  return host;
}

// Every error line of the log (a scene that loads cleanly writes none).
inline std::vector<std::string> Errors(eng::Engine& engine) {
  std::vector<std::string> out;
  for (const auto& l : engine.log().lines())
    if (l.level == eng::LogLevel::Error) out.push_back(l.text);
  return out;
}

}  // namespace gametest
