#pragma once
// The player as every screen that shows them writes it: the name line "Lv.3：name" (a full-width
// colon) and the three battle numbers one a line (hit points, attack, heal).
#include "platform/ui/ui_fwd.hpp"
#include "progress/my_data.hpp"

// Fills the two labels, either of which may be missing, for the player at level expLevel.
void ShowPlayerLines(eng::TextLabel* name, eng::TextLabel* numbers, int expLevel, const PlayerGrowth& player);
