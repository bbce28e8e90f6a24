#pragma once
// Portraits of the five lottery characters ("gacha_1".."gacha_5"): cat, bunny, penguin, frog and panda.
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kGachaSize = 640;
inline constexpr int kGachaCount = 5;

// n = 1..5; other numbers give the first character.
eng::Sprite MakeGachaCharacter(int n);

}  // namespace art
