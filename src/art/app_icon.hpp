#pragma once
// The game's icon for menus, launchers and the browser's home screen: four pieces on a night-blue tile.
#include "platform/draw/sprite.hpp"

namespace art {

// Drawn at the size asked (a square of size pixels), so that every size is sharp.
eng::Sprite MakeAppIcon(int size);

}  // namespace art
