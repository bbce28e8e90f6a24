#pragma once
// The quest list: the player's panel and one button per open quest, newest first. Its chosen
// character number outlives the scenes: quest buttons set it, and the battle and the result
// screen read it when they start.
#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"
#include "progress/my_data.hpp"
#include "quest/quest_choice.hpp"
#include "quest/quest_count.hpp"

class QuestButtonController;

class QuestManager : public eng::Component, public QuestChoice {
 public:
  enum class DebugMode { off = 0, on = 1 };

  int questSum = quests::kQuestCount;
  DebugMode debugMode = DebugMode::off;
  int playerLevel = 0;
  eng::SceneObject* content = nullptr;
  eng::Template questButtonTemplate;
  // The chosen quest's character number, one value for the whole run (the engine holds it).
  static int& characterNumber(eng::Engine& engine);
  QuestButtonController* questButtonController = nullptr;
  int expLevel = 1;
  PlayerGrowth playerData;
  eng::TextLabel* playerName = nullptr;
  eng::TextLabel* playerStatus = nullptr;

  eng::Task SetUpQuestButton();
  void SetCharacterNumber(int number) override;

 protected:
  void Start() override;
};
