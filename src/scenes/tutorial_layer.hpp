#pragma once
// The first battle's lesson (BattleTutorial), laid over the battle: a panel with its line and the
// skip button under the enemy's bar, clear of the board, and a finger object over the board. Only
// while the player has not seen it (the setting tutorialDone), and never in a practice battle (a
// board given to practise on).
class GameManager;
class Board;
class BattleTutorial;
namespace eng {
class Scene;
}

namespace scenes {

inline constexpr const char* kTutorialSkipButton = "TutorialSkipButton";

// Null when the battle has no lesson. Before AddRouteHint, which takes the practice flag.
BattleTutorial* AddTutorial(eng::Scene& scene, GameManager* gameManager, Board* board);

}  // namespace scenes
