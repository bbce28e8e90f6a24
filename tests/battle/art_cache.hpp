#pragma once
// The battle's art for a test's engine: the real pictures and sounds, copied from the shared art
// instead of being drawn and synthesised again.
#include <string>

#include "art/register_art.hpp"
#include "platform/store/asset_library.hpp"
#include "scenes/play_scene.hpp"
#include "shared_art.hpp"

namespace battle_test {

inline void RegisterArt(eng::AssetLibrary& lib) {
  art::RegisterAll(lib);
  testart::CopySharedArt(lib, scenes::PlaySceneAssets());
}

}  // namespace battle_test
