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
// The lottery's counter, as saved: a draw of 0 or below has its own meaning (no phrase, or a screen
// left as it was), and the coins are shown as they are. Only what would overflow is corrected.
// The next draw as the entry screen reads it: never so low that the draws left (drawsEnd − it) overflow.
int ReadGachaNumForDrawsLeft(eng::Engine& engine, int drawsEnd);
// The draw as the result screen reads it: with room for the one after it, which it stores.
int ReadGachaNumToDraw(eng::Engine& engine);

}  // namespace progress_keys
