#pragma once
// The whole game on the test host: every scene registered as a run registers it, the saved
// progress in a folder of the test's own, and the art made once per test run and shared.
#include <memory>
#include <string>
#include <vector>

#include "art/asset_names.hpp"
#include "art/register_art.hpp"
#include "names/scene_names.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/store/progress_store.hpp"
#include "scenes/register_game.hpp"
#include "scenes/scene_assets.hpp"
#include "shared_art.hpp"

namespace gametest {

inline std::vector<std::string> AllSceneAssets() {
  std::vector<std::string> all;
  for (const char* scene : scene_names::kAll) {
    const scenes::SceneAssetList list = scenes::AssetsOf(scene);
    all.insert(all.end(), list.assets.begin(), list.assets.end());
    all.insert(all.end(), list.usedLater.begin(), list.usedLater.end());
  }
  // The interface's own sounds (clicks, pieces, screen changes).
  for (const char* ui :
       {asset_names::kSeButton, asset_names::kSePick, asset_names::kSeDrop, asset_names::kSeScreen})
    all.emplace_back(ui);
  // The backgrounds of taller screens.
  for (const char* bg : asset_names::kBackgrounds) all.push_back(asset_names::Tall(bg));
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
