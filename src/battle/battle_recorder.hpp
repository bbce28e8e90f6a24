#pragma once
// Records the battle of its scene (a BattleRecord): at the start what the battle draws from (the
// random source's state, the saved values and settings, the chosen quest, a fixed first fill),
// then every frame's duration and input, and at the end of each frame what the player's drag did.
// When the scene goes, the battle is kept among the last ones in the data folder and stays at hand
// for the next screen's share.
#include <optional>
#include <string>

#include "battle/battle_record.hpp"
#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"

class GameManager;
class Board;
class HpBarManager;

class BattleRecorder : public eng::Component {
 public:
  GameManager* gameManager = nullptr;
  Board* board = nullptr;
  HpBarManager* hpBarManager = nullptr;
  // A route shown before the battle (a board opened from a link), as the link writes it.
  std::string demoRoute;
  // Whether the battle is a practice one (set by the scene before the hint takes the flag).
  bool practice = false;

  // What was recorded so far.
  const BattleRecord& record() const { return record_; }

 protected:
  // Must be the scene's first component: nothing may draw from the random source before it.
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Task Watch();
  void Observe();

  BattleRecord record_;
  bool full_ = false;  // the record holds the most frames it may: the rest is not recorded
  std::optional<RecordedMove> move_;
  GridPos held_;
};
