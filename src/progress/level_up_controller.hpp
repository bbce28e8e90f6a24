#pragma once
// The result screen's experience panel: grants the battle's experience, counts the bar up frame by
// frame with a level-up each time it is full, opens the next quest and stores level and experience.
#include <string>

#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"
#include "progress/my_data.hpp"

class LevelUpController : public eng::Component {
 public:
  enum class DebugMode { off = 0, on = 1 };

  DebugMode debugMode = DebugMode::off;
  eng::TextLabel* playerName = nullptr;
  eng::TextLabel* playerStatus = nullptr;
  eng::Slider* expSlider = nullptr;
  eng::TextLabel* expTitle = nullptr;
  eng::TextLabel* expText = nullptr;
  int playerLevel = 0;
  int characterNumber = 1;
  int expLevel = 1;
  int nowExp = 50;
  int newExp = 100;
  int addExp = 0;
  int _addExp = 0;
  int maxExp = 0;
  int maxExpTimes = 100;
  int gotExpTimes = 110;
  const MyData* myData = nullptr;
  PlayerGrowth playerData;

  void SaveStageLevel();
  void SaveExp();
  void GetDoubleExp();
  void ExpLevelUp();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowPlayer();
  void ShowExp();
};
