#pragma once
// Keeps the saved count of usable quest buttons ("levelNumber", read by LockManager) equal to the
// number of open quests, so that a records panel shows every quest reached. Nothing else writes
// that count. Place it before the panel's LockManager: it acts at its first frame.
#include "platform/core/component.hpp"

class LevelNumberSync : public eng::Component {
 protected:
  void Start() override;
};
