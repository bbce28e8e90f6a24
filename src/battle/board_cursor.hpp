#pragma once
// The battle without a pointer: a cursor on the board that W/A/S/D or a pad's d-pad move one cell a
// press, and Space or the pad's A takes the piece under it and lets it go.
//
// It plays the battle through the pointer, as a finger would: taking presses the pointer at the
// cursor's cell, each move of the held piece drags it to the neighbouring cell's centre, and
// letting go releases it there (the same swaps, the countdown from the first swap). With tap
// moves on, each of those is a tap. It does so in the engine's input step (Engine::pointerFromKeys),
// from the keys the recording keeps, so a replay plays it again. One thing a frame: keys that come
// together wait their turn, so every move is to a neighbouring cell.
//
// The pad's d-pad up from the top row, with no piece in hand, leaves the board for the battle's
// buttons (the choice buttons, the pause button) through the focus ring: there the d-pad goes
// from one to the next (up towards the pause button, down towards the board), A presses, and down
// from the lowest or B comes back to the cell it left. W/A/S/D or Space bring it back too.
//
// Hidden, and the battle as it always was, until one of its keys is used; a pointer press hides it.
#include <deque>
#include <optional>

#include "battle/board_grid.hpp"
#include "platform/core/component.hpp"
#include "platform/core/input.hpp"

class Board;
class GameManager;
namespace eng {
class FocusRing;
}

class BoardCursor : public eng::Component {
 public:
  GameManager* gm = nullptr;
  Board* board = nullptr;
  eng::FocusRing* ring = nullptr;  // the scene's, over the battle's buttons (none: the board only)
  [[nodiscard]] std::vector<RequiredRef> RequiredRefs() const override {
    return {{"gm", gm != nullptr}, {"board", board != nullptr}};
  }
  eng::Color color{1, 1, 1, 0.95f};
  eng::Color heldColor{1.0f, 0.84f, 0.25f, 1};
  eng::Color edgeColor{0.16f, 0.09f, 0.2f, 0.85f};

  [[nodiscard]] GridPos cell() const { return cell_; }
  [[nodiscard]] bool shown() const { return shown_; }
  // The cursor holds the pointer down (a drag in hand).
  [[nodiscard]] bool holding() const { return holding_; }
  // The pad is on the battle's buttons (the focus ring), off the board.
  [[nodiscard]] bool onButtons() const { return onButtons_; }

  // The frame's input, turned (the engine calls this through pointerFromKeys).
  void Turn(eng::InputState& in);

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext& ctx) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Hook();
  [[nodiscard]] eng::Vec2 CellCentre() const;
  // On the buttons: the pad's keys move the ring and press (as Enter); the others stay as they are.
  void TurnOnButtons(eng::InputState& in);
  void LeaveBoard();
  void BackToBoard();
  static constexpr GridPos kTake{0, 0};    // the action "take or let go" in the queue of moves
  static constexpr GridPos kPadUp{0, 2};   // the d-pad's up, which can leave the board at its top
  std::deque<GridPos> actions_;
  GridPos cell_{2, 2};
  bool begun_ = false;
  bool shown_ = false;
  bool holding_ = false;
  bool onButtons_ = false;
  bool tapReleaseNext_ = false;  // a tap's release, in the frame after its press
};
