#pragma once
// Registers every picture, sound and particle preset of the game by its shared name. Pictures and sounds
// are registered as generators and made on first use.
#include "platform/store/asset_library.hpp"

namespace art {

void RegisterAll(eng::AssetLibrary& lib);

// The recipe of the pictures and sounds: raise it whenever a maker makes one differently (the picture
// checksums in the tests change), so that assets kept by an earlier build of the same version are made
// again.
inline constexpr int kRecipeVersion = 1;

}  // namespace art
