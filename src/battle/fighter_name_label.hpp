#pragma once
// Shows a fighter's name on a label once the stage has loaded who fights (its first frame runs
// after StageManager's, which the scene creates first).
#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"

class StageManager;

class FighterNameLabel : public eng::Component {
 public:
  enum class Fighter { enemy, player };
  StageManager* stageManager = nullptr;
  eng::TextLabel* label = nullptr;
  Fighter fighter = Fighter::enemy;

 protected:
  void Start() override;
};
