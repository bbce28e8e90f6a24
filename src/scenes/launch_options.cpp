#include "scenes/launch_options.hpp"

#include "battle/board_preset.hpp"
#include "platform/engine/engine.hpp"
#include "quest/quest_manager.hpp"

namespace game {

bool SetFirstBoard(eng::Engine& engine, const std::string& rows, std::string& error) {
  BoardPreset::Kinds kinds{};
  if (!ParseBoardRows(rows, kinds, error)) return false;
  engine.Context<BoardPreset>().Set(kinds);
  return true;
}

void SetChosenQuest(int characterNumber) { QuestManager::characterNumber = characterNumber; }

}  // namespace game
