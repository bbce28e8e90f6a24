#pragma once
// The battle's characters: five enemy creatures ("enemy_1".."enemy_5") and the player's small hero
// ("player").
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kEnemySize = 512;
inline constexpr int kPlayerSize = 320;
inline constexpr int kEnemyCount = 5;

// n = 1..5; other numbers give the first enemy.
eng::Sprite MakeEnemy(int n);
eng::Sprite MakePlayer();

}  // namespace art
