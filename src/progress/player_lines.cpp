/*
 * Turns a level and its growth row into label texts; a null label is skipped.
 */
#include "progress/player_lines.hpp"

#include <string>

#include "platform/ui/text_label.hpp"

void ShowPlayerLines(eng::TextLabel* name, eng::TextLabel* numbers, int expLevel, const PlayerGrowth& player) {
  if (name) name->text = "Lv." + std::to_string(expLevel) + "：" + player.name;
  if (numbers)
    numbers->text = std::to_string(player.hp) + "\n" + std::to_string(player.atack) + "\n" + std::to_string(player.heal);
}
