#pragma once
// The game's art, made once per test run for every suite: drawing and synthesising it all takes a
// few seconds in a debug build. Engines get copies of the pictures and sounds they need.
#include <string>
#include <vector>

#include "art/register_art.hpp"
#include "platform/store/asset_library.hpp"

namespace testart {

inline eng::AssetLibrary& SharedArt() {
  static eng::AssetLibrary lib = [] {
    eng::AssetLibrary l;
    art::RegisterAll(l);
    return l;
  }();
  return lib;
}

// Registers the named pictures and sounds in lib as copies of the shared ones (names the shared
// art lacks are left as lib has them).
inline void CopySharedArt(eng::AssetLibrary& lib, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (SharedArt().HasSprite(name))
      lib.RegisterSprite(name, [name] { return *SharedArt().GetSprite(name); });
    if (SharedArt().HasClip(name)) lib.RegisterClip(name, [name] { return *SharedArt().GetClip(name); });
  }
}

}  // namespace testart
