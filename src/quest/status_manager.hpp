#pragma once
// A status panel: the player's level, name and battle numbers from the saved level.
#include "platform/core/component.hpp"
#include "platform/engine/engine_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"
#include "progress/my_data.hpp"

class StatusManager : public eng::Component {
 public:
  eng::TextLabel* playerName = nullptr;
  eng::TextLabel* playerStatus = nullptr;
  // The level the panel showed last, one value for the whole run (the engine holds it).
  static int& expLevel(eng::Engine& engine);
  const MyData* myData = nullptr;
  PlayerGrowth playerData;

 protected:
  void Start() override;
};
