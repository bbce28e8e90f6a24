#include "battle/board_cursor.hpp"

#include <algorithm>

#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"

namespace {

// The step a key moves the cursor (rows count upwards), or none.
std::optional<GridPos> CursorStepOf(eng::Key k) {
  using eng::Key;
  switch (k) {
    case Key::W:
      return GridPos{0, 1};
    case Key::S:
    case Key::PadDown:
      return GridPos{0, -1};
    case Key::A:
    case Key::PadLeft:
      return GridPos{-1, 0};
    case Key::D:
    case Key::PadRight:
      return GridPos{1, 0};
    default:
      return std::nullopt;
  }
}

}  // namespace

void BoardCursor::Start() {
  begun_ = true;
  Hook();
}

void BoardCursor::OnEnable() {
  // A scene being built is not the engine's yet: its start hooks the cursor in.
  if (begun_) Hook();
}

void BoardCursor::OnDisable() {
  engine().pointerFromKeys = nullptr;
  actions_.clear();
  holding_ = tapReleaseNext_ = onButtons_ = false;
}

void BoardCursor::Hook() {
  engine().pointerFromKeys = [this](eng::InputState& in) { Turn(in); };
}

eng::Vec2 BoardCursor::CellCentre() const {
  const eng::Vec3 c = board->GetPieceWorldPos(eng::Vec2{static_cast<float>(cell_.x), static_cast<float>(cell_.y)});
  return {c.x, c.y};
}

void BoardCursor::LeaveBoard() {
  const std::vector<eng::Button*> list = ring ? ring->Reachable() : std::vector<eng::Button*>{};
  if (list.empty()) return;
  // The lowest of them, the nearest to the board.
  ring->Focus(list.back());
  actions_.clear();
  onButtons_ = true;
  shown_ = false;
}

void BoardCursor::BackToBoard() {
  onButtons_ = false;
  shown_ = true;
  if (ring) ring->Hide();
}

void BoardCursor::TurnOnButtons(eng::InputState& in) {
  using eng::Key;
  // The ring went meanwhile (a pointer's press, its button hidden by the pause): the pad is the
  // board's again.
  if (!onButtons_ || !ring || !ring->focused() || in.pointerDown) {
    onButtons_ = false;
    return;
  }
  std::vector<Key> keys;
  for (const Key k : in.keysDown) {
    if (!onButtons_) {
      keys.push_back(k);
      continue;
    }
    const std::vector<eng::Button*> list = ring->Reachable();
    const auto at = std::find(list.begin(), list.end(), ring->focused());
    const auto i = at - list.begin();
    const auto last = static_cast<std::ptrdiff_t>(list.size()) - 1;
    auto to = [&](std::ptrdiff_t j) { ring->Focus(list[static_cast<std::size_t>(std::clamp(j, std::ptrdiff_t{0}, last))]); };
    if (at == list.end()) {
      BackToBoard();
      keys.push_back(k);
    } else if (k == Key::PadUp || k == Key::PadLeft) {
      to(i - 1);
    } else if (k == Key::PadRight || (k == Key::PadDown && i < last)) {
      to(i + 1);
    } else if (k == Key::PadDown || k == Key::PadB) {
      BackToBoard();  // B here is back to the board, not the pause
    } else if (k == Key::PadA) {
      keys.push_back(Key::Enter);  // the ring presses it in the buttons' step, as a tap's release
    } else {
      if (CursorStepOf(k) || k == Key::Space) BackToBoard();
      keys.push_back(k);
    }
  }
  in.keysDown = std::move(keys);
}

void BoardCursor::Turn(eng::InputState& in) {
  if (!gm || !board) return;
  TurnOnButtons(in);
  for (eng::Key k : in.keysDown) {
    if (onButtons_) break;
    if (k == eng::Key::PadUp)
      actions_.push_back(kPadUp);
    else if (const auto step = CursorStepOf(k))
      actions_.push_back(*step);
    else if (k == eng::Key::Space || k == eng::Key::PadA)
      actions_.push_back(kTake);
  }
  // A release while the cursor holds: the engine ended the press (the battle paused meanwhile), or
  // a finger came and went. The move ends there, as a finger's would.
  if (holding_ && in.pointerUp) {
    holding_ = false;
    in.pointerDown = in.pointerHeld = false;
    in.pointer = CellCentre();
    return;
  }
  // The finger has the board: the keys wait for nothing and the cursor steps aside.
  if (!holding_ && !tapReleaseNext_ && (in.pointerDown || in.pointerHeld || in.pointerUp)) {
    actions_.clear();
    if (in.pointerDown) shown_ = false;
    return;
  }
  if (onButtons_) return;
  if (!actions_.empty()) shown_ = true;

  auto pressAt = [&](bool tap) {
    in.pointerDown = in.pointerHeld = true;
    in.pointerUp = false;
    in.pointer = CellCentre();
    holding_ = !tap;
    tapReleaseNext_ = tap;
  };
  auto releaseAt = [&] {
    in.pointerDown = in.pointerHeld = false;
    in.pointerUp = true;
    in.pointer = CellCentre();
    holding_ = tapReleaseNext_ = false;
  };

  if (tapReleaseNext_) return releaseAt();
  // The countdown ended the move under the cursor: its pointer lets go too.
  if (holding_ && gm->currentState != GameState::PieceMove) return releaseAt();

  if (!actions_.empty()) {
    const GridPos a = actions_.front();
    actions_.pop_front();
    const bool moving = gm->currentState == GameState::PieceMove;
    if (a == kTake) {
      if (holding_) return releaseAt();
      // With tap moves a tap takes and a tap on the held piece lets go; a press takes only when the
      // battle waits for a move.
      if (gm->tapMove) return pressAt(true);
      if (gm->currentState == GameState::Idle) return pressAt(false);
    } else if (a == kPadUp && cell_.y == board->height - 1 && !holding_ && !moving) {
      LeaveBoard();
    } else {
      const GridPos step = a == kPadUp ? GridPos{0, 1} : a;
      const GridPos to{std::clamp(cell_.x + step.x, 0, board->width - 1),
                       std::clamp(cell_.y + step.y, 0, board->height - 1)};
      if (to != cell_) {
        cell_ = to;
        // A move taken by taps goes on by a tap on the next cell.
        if (!holding_ && moving) return pressAt(true);
      }
    }
  }
  if (holding_) {
    in.pointerDown = in.pointerUp = false;
    in.pointerHeld = true;
    in.pointer = CellCentre();
  }
}

void BoardCursor::Draw(eng::DrawContext& ctx) {
  if (!shown_ || !board || board->pieceWidth <= 0) return;
  const float w = static_cast<float>(board->pieceWidth);
  const eng::Vec2 c = CellCentre();
  const eng::Color face = holding_ || gm->currentState == GameState::PieceMove ? heldColor : color;
  eng::FocusRing::DrawRing(ctx.renderer, eng::Rect::Centered(c, {w, w}), -14, 8, w * 0.18f, face, edgeColor);
}
