#pragma once
// Registers every picture, sound and particle preset of the game by its shared name. Pictures and sounds
// are registered as generators and made on first use.
#include "platform/store/asset_library.hpp"

namespace art {

void RegisterAll(eng::AssetLibrary& lib);

}  // namespace art
