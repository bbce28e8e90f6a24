#pragma once
// Portrait backgrounds, drawn small and stretched over the whole screen: "bg_battle", "bg_title",
// "bg_menu" and "bg_gacha" for the 9 : 16 screen, and each "<name>_tall" of 9 : 21 for taller ones
// (shown at the same scale, cut to the screen: the battle's from the bottom, the lottery's from the
// top, the others from the middle).
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kBackgroundWidth = 270;
inline constexpr int kBackgroundHeight = 480;
inline constexpr int kTallBackgroundHeight = 630;

eng::Sprite MakeBattleBackground(int height = kBackgroundHeight);
eng::Sprite MakeTitleBackground(int height = kBackgroundHeight);
eng::Sprite MakeMenuBackground(int height = kBackgroundHeight);
eng::Sprite MakeGachaBackground(int height = kBackgroundHeight);

}  // namespace art
