/*
 * Stores start settings in places the engine keeps, the board preset, the battle context and the
 * chosen quest number, for a battle built later. OpenBoardLink sets all three at once and names
 * the scene to start.
 */
#include "scenes/launch_options.hpp"

#include "battle/battle_context.hpp"
#include "battle/board_preset.hpp"
#include "battle/route_demo.hpp"
#include "battle/route_hint.hpp"
#include "platform/engine/engine.hpp"
#include "quest/quest_manager.hpp"

namespace game {

bool SetFirstBoard(eng::Engine& engine, const std::string& rows, std::string& error) {
  BoardPreset::Kinds kinds{};
  // Rows are parsed into a local first, so malformed ones leave an earlier preset untouched.
  if (!ParseBoardRows(rows, kinds, error)) return false;
  engine.Context<BoardPreset>().Set(kinds);
  return true;
}

void SetChosenQuest(eng::Engine& engine, int characterNumber) {
  QuestManager::characterNumber(engine) = characterNumber;
}

void SetPracticeBattle(eng::Engine& engine) { engine.Context<BattleContext>().practiceNext = true; }

void SetHintWork(eng::Engine& engine, HintWork work) { engine.Context<BattleContext>().hintWork = work; }

const char* OpenBoardLink(eng::Engine& engine, const BoardLink& link) {
  engine.Context<BoardPreset>().Set(link.board);
  BattleContext& context = engine.Context<BattleContext>();
  context.pendingDemo = link.route;
  context.practiceNext = true;  // a board given to practise on
  // The reference writes through to the stored number: 0 becomes 1, a chosen 7 stays 7.
  if (int& chosen = QuestManager::characterNumber(engine); chosen <= 0) chosen = 1;
  return "PlayScene";
}

}  // namespace game
