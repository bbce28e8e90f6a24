#pragma once
// How many quests the game has: one a character record (content/characters/1.json to 5.json), and
// one button each on the quest screen.

namespace quests {

inline constexpr int kQuestCount = 5;

}  // namespace quests
