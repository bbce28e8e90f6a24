#pragma once
// Hides the quest buttons of a fixed list that the player may not use yet, from the saved count
// of usable buttons.
#include <vector>

#include "platform/core/component.hpp"

class LockManager : public eng::Component {
 public:
  int yourLevel = 0;
  std::vector<eng::SceneObject*> questButtons = std::vector<eng::SceneObject*>(5, nullptr);

 protected:
  void Start() override;
};
