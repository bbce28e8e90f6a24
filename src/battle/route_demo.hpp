#pragma once
// Shows a drag before the player's first move (a board opened from a link): once the board has
// dropped in, the piece at the route's start is picked up and carried along the route at a
// visible pace, swapping as in a drag; then the pieces go back to the board of the link and the
// battle waits for the player's own try. Nothing is matched or scored.
#include <optional>

#include "battle/drag_route.hpp"
#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"

class GameManager;
class Board;

class RouteDemo : public eng::Component {
 public:
  static constexpr float kStepSeconds = 0.3f;
  static constexpr float kHoldSeconds = 0.8f;
  static constexpr const char* kNotice = "共有された盤面です：ルートを再生します";

  GameManager* gameManager = nullptr;
  Board* board = nullptr;
  DragRoute route;

 protected:
  void Start() override;

 private:
  eng::Task Play();
};
