#pragma once
// What the battles of one engine hand on (engine.Context<BattleContext>()): what the next battle is
// given before it is built, and the last battle fought, for the screen after it. One per engine,
// so that nothing of one run or test host reaches another.
#include <optional>

#include "battle/battle_record.hpp"
#include "battle/drag_route.hpp"
#include "battle/hint_solver.hpp"

struct BattleContext {
  // How this host works the route hint out (its launch sets it; Frames unless told).
  HintWork hintWork = HintWork::Frames;
  // The next battle is a practice one (a board given to practise on); taken by its builder.
  bool practiceNext = false;
  // The route of a link, for the next battle to show before the first move; taken by its builder.
  std::optional<DragRoute> pendingDemo;
  // The newest battle of this run, for the result screen that follows it.
  std::optional<BattleRecord> lastBattle;
};
