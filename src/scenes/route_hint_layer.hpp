#pragma once
// The battle's route hint, laid over the board: its own object, last in the scene so that it is
// drawn over the pieces, and kept apart from the battle's objects. Only when the player has asked
// for it, or in a practice battle.
#include "platform/core/core_fwd.hpp"

class GameManager;
class Board;
class BattleTutorial;

namespace scenes {

inline constexpr const char* kRouteHintObject = "RouteHint";

// The hint waits while the first battle's lesson (if any) is on.
void AddRouteHint(eng::Scene& scene, GameManager* gameManager, Board* board,
                  const BattleTutorial* tutorial = nullptr);

}  // namespace scenes
