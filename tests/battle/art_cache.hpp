#pragma once
// The game's art, made once per test run: each test's engine gets the real pictures and sounds,
// copied from one shared library instead of being drawn and synthesised again.
#include <string>

#include "art/register_art.hpp"
#include "platform/store/asset_library.hpp"
#include "scenes/play_scene.hpp"

namespace battle_test {

inline eng::AssetLibrary& SharedArt() {
  static eng::AssetLibrary lib = [] {
    eng::AssetLibrary l;
    art::RegisterAll(l);
    return l;
  }();
  return lib;
}

inline void RegisterArt(eng::AssetLibrary& lib) {
  art::RegisterAll(lib);
  for (const std::string& name : scenes::PlaySceneAssets()) {
    if (SharedArt().HasSprite(name))
      lib.RegisterSprite(name, [name] { return *SharedArt().GetSprite(name); });
    if (SharedArt().HasClip(name)) lib.RegisterClip(name, [name] { return *SharedArt().GetClip(name); });
  }
}

}  // namespace battle_test
