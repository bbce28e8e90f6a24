#pragma once
// The saved keys as the screens read them: in the range that the game can use. A damaged or
// hand-edited save can hold any 32-bit value, and the screens compute with what they read (100 ×
// level, draws left, the next draw's number), so a value outside the range is read as the nearest
// end of it, and the log says so. Values in the range are read as they are.
#include "platform/engine/engine_fwd.hpp"

namespace progress_keys {

int ReadInRange(eng::Engine& engine, const char* key, int def, int lo, int hi);

// The highest open quest: at least quest 1.
int ReadPlayerLevel(eng::Engine& engine);
// The player's level: 1 to kExpLevelMax.
int ReadExpLevel(eng::Engine& engine);
// Experience within the level: 0 to the level's maximum.
int ReadNowExp(eng::Engine& engine, int levelMaximum);
// Coins: none below 0.
int ReadCoin(eng::Engine& engine);
// The next draw: 1 on, with room for the one after it.
int ReadGachaNum(eng::Engine& engine);

}  // namespace progress_keys
