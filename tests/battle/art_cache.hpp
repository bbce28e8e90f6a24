#pragma once
// The battle's art for a test's engine: the real pictures and sounds, copied from the shared art
// instead of being drawn and synthesised again.
#include <string>

#include "art/register_art.hpp"
#include "names/scene_names.hpp"
#include "platform/store/asset_library.hpp"
#include "scenes/scene_assets.hpp"
#include "shared_art.hpp"

namespace battle_test {

inline void RegisterArt(eng::AssetLibrary& lib) {
  art::RegisterAll(lib);
  testart::CopySharedArt(lib, scenes::AssetsOf(scene_names::kPlay).assets);
}

}  // namespace battle_test
