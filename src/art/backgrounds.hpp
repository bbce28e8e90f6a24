#pragma once
// Portrait backgrounds, drawn small and stretched over the whole screen: "bg_battle", "bg_title",
// "bg_menu" and "bg_gacha".
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kBackgroundWidth = 270;
inline constexpr int kBackgroundHeight = 480;

eng::Sprite MakeBattleBackground();
eng::Sprite MakeTitleBackground();
eng::Sprite MakeMenuBackground();
eng::Sprite MakeGachaBackground();

}  // namespace art
