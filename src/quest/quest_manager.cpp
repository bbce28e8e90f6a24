/*
 * Shows the player's panel, then builds the quest buttons over several frames and keeps the number
 * that a pressed one hands back. Start settles the levels first, because both the panel and the
 * button count depend on them.
 */
#include "quest/quest_manager.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/store/resource_store.hpp"
#include "progress/chosen_quest.hpp"
#include "progress/player_lines.hpp"
#include "progress/saved_values.hpp"
#include "quest/quest_button_controller.hpp"

int& QuestManager::characterNumber(eng::Engine& engine) { return engine.Context<ChosenQuest>().characterNumber; }

void QuestManager::Start() {
  // With debugMode on, the levels set in the fields stand in for the saved ones.
  if (debugMode == DebugMode::off) {
    playerLevel = progress_keys::ReadPlayerLevel(engine());
    expLevel = progress_keys::ReadExpLevel(engine());
  }
  playerData = engine().resources().Require<MyData>(MyData::kName).GetMyData(expLevel);
  ShowPlayerLines(playerName, playerStatus, expLevel, playerData);
  StartSequence(SetUpQuestButton());
}

eng::Task QuestManager::SetUpQuestButton() {
  // Level 3 of 5 quests gives buttons 3, 2, 1; level 9 still gives 5, and level 0 gives none.
  questSum = std::min(playerLevel, questSum);
  int id = questSum;
  while (id > 0) {
    co_await eng::NextFrame();
    eng::SceneObject* button = scene().InstantiateLocal(questButtonTemplate, content);
    questButtonController = button->GetComponent<QuestButtonController>();
    questButtonController->SetButtonFeature(id);
    if (id == questSum) questButtonController->UpperTextUpdate("NEW !!");
    id -= 1;
  }
}

void QuestManager::SetCharacterNumber(int number) { characterNumber(engine()) = number; }
