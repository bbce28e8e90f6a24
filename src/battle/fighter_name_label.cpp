/*
 * Fills the label at start; any fighter but enemy gets the player's name.
 */
#include "battle/fighter_name_label.hpp"

#include "battle/stage_manager.hpp"
#include "platform/ui/text_label.hpp"

void FighterNameLabel::Start() {
  if (!label || !stageManager) return;
  label->text = fighter == Fighter::enemy ? stageManager->Name() : stageManager->MyName();
}
