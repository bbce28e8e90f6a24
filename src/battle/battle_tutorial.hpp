#pragma once
// The first battle's lesson, over the battle and apart from it: once the board waits for the first
// move, a finger traces a short route that makes a line (the solver's, at most three moves) and
// one line of text says what to do; when the first group goes, the line says what the two choice
// buttons do, until the next piece is picked up. It can be skipped at any time. It changes nothing
// of the battle's rules or timings: it only reads the battle's state and draws.
#include <functional>
#include <optional>

#include "battle/board_grid.hpp"
#include "platform/core/component.hpp"
#include "platform/services/overlay.hpp"

namespace eng {
class SceneObject;
class TextLabel;
}  // namespace eng
class Board;
class GameManager;
class RouteHintView;

class BattleTutorial : public eng::Component {
 public:
  static constexpr int kRouteMoves = 3;
  static constexpr const char* kHowToMove = "指でピースを動かして、3つならべよう";
  static constexpr const char* kWhatChoicesDo = "こうげきで敵にダメージ、かいふくでHP回復";
  static constexpr const char* kOverlayKind = "tutorial";

  GameManager* gameManager = nullptr;
  Board* board = nullptr;
  RouteHintView* finger = nullptr;
  // What shows over the stage (the line's panel and the skip button; its box is what it covers),
  // and the line.
  eng::SceneObject* panel = nullptr;
  eng::TextLabel* text = nullptr;
  // The lesson is over, seen to its end or skipped: it is not shown again.
  std::function<void()> onDone;

  [[nodiscard]] std::vector<RequiredRef> RequiredRefs() const override {
    return {{"gameManager", gameManager != nullptr},
            {"board", board != nullptr},
            {"finger", finger != nullptr},
            {"panel", panel != nullptr},
            {"text", text != nullptr}};
  }

  // The skip button's press.
  void Skip();
  // Not over yet (shown, or waiting for the board).
  bool active() const { return step_ != Step::Done; }
  // What snapshots list under overlays while the panel shows.
  std::optional<eng::OverlayShown> Shown() const;

 protected:
  void Update() override;

 private:
  enum class Step { Move, Explain, Done };
  void Finish();
  void ShowRouteFor(const BoardGrid& grid);

  Step step_ = Step::Move;
  // The board the finger's route is for.
  std::optional<BoardGrid> routeFor_;
  // After the first group: the battle has waited for a move again.
  bool waitedAgain_ = false;
};
