/*
 * Runs the battle as a state machine that Update advances by one state's work a frame. A press
 * takes a piece and LetGo ends its move; if the piece was swapped, match check, deletion and
 * refill repeat until no line is left, and then the exchanges follow. After them the battle is
 * idle again or another scene loads. selectedPiece is the piece on the board, while
 * selectedPieceObject is only the copy shown over it.
 */
#include "battle/game_manager.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle_anim_names.hpp"
#include "battle/board.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/play_anim_controller.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/ui/slider.hpp"

using eng::Vec2;
using eng::Vec3;

void GameManager::Start() {
  engine().time().SetTargetFrameRate(60);
  // Keeps the full time of a move before anything counts down; LetGo restores it from here.
  countdownReset = countdown;
  board->InitializePosition(boardWidth, boardHeight);
  currentState = GameState::Init;
  Init();
}

void GameManager::Init() {
  SetFilter(false);
  // The board is filled only when the opening calls back; until then the state stays Init and
  // presses do nothing.
  StartSequence(playAnimController->StartInitAnim([this] { InitBoad(); }));
}

void GameManager::InitBoad() {
  currentState = GameState::Idle;
  board->InitializeBoard(boardWidth, boardHeight);
  // The limits lie 15 beyond the centres of the top row (4) and the bottom row (0). Idle takes
  // presses only below highestY, and a drag's copy is kept between the two.
  highestY = static_cast<int>(board->GetPieceWorldPos(Vec2{0, 4}).y) + 15;
  lawestY = static_cast<int>(board->GetPieceWorldPos(Vec2{0, 0}).y) - 15;
  ShowButtons(true);
}

void GameManager::Update() {
  switch (currentState) {
    case GameState::Idle:
      Idle();
      break;
    case GameState::PieceMove:
      PieceMove();
      break;
    case GameState::MatchCheck:
      MatchCheck();
      break;
    case GameState::DeletePiece:
      DeletePiece();
      break;
    case GameState::FillPiece:
      FillPiece();
      break;
    default:
      break;
  }
  // After the state's work: the frame that ends a move has cleared the flag and does not count.
  if (IsFingerMoved) {
    // Time runs only once a swap has set the flag, so holding a piece still costs none of it.
    countdown -= deltaTime();
    if (timeSlider) timeSlider->value = countdown;
  }
}

void GameManager::Idle() {
  if (!input().GetPointerDown()) return;
  if (input().pointerPosition().y < static_cast<float>(highestY)) SelectPiece();
}

void GameManager::SelectPiece() {
  const Vec2 pointer = input().pointerPosition();
  selectedPiece = eng::Ref<Piece>(board->GetNearestPiece(pointer));
  Piece* picked = selectedPiece.get();
  if (!picked) return;  // the strip along the bottom edge holds no piece

  Piece* copy = board->InstantiatePiece(Vec3{pointer.x, pointer.y, 0});
  copy->SetKind(picked->GetKind());
  copy->SetSize(static_cast<int>(static_cast<float>(board->pieceWidth) * 1.2f));
  copy->SetPieceAlpha(SelectedPieceAlpha);
  // A copy left from an earlier move would stay on the screen once the reference is overwritten.
  if (auto* old = selectedPieceObject.get()) old->Destroy();
  selectedPieceObject = eng::Ref<eng::SceneObject>(copy->gameObject());

  picked->SetPieceAlpha(SelectedPieceAlpha);
  tapping_ = tapMove;
  currentState = GameState::PieceMove;
  ShowButtons(false);
  engine().PlayUiSound(engine().uiSounds.pickUp);
}

void GameManager::PieceMove() {
  if (tapping_) {
    TapMove();
    return;
  }
  Piece* picked = selectedPiece.get();
  if (input().GetPointer()) {
    const Vec2 pointer = input().pointerPosition();
    Piece* under = board->GetNearestPiece(pointer);
    // Compared with the held piece, so a finger staying over it swaps nothing.
    if (under && picked && under != picked) {
      board->SwitchPiece(picked, under);
      IsFingerMoved = true;
    }
    // Only the height is limited, and only for the copy and the slider; the swap above used the
    // pointer as it is.
    const Vec2 drag{pointer.x,
                    std::clamp(pointer.y, static_cast<float>(lawestY), static_cast<float>(highestY))};
    if (auto* copy = selectedPieceObject.get()) copy->SetPosition(Vec3{drag.x, drag.y + 10, 0});
    PlaceSlider(drag + Vec2{50, 50});
  }

  // Checked after the swap, so a cell entered in the last frame still counts. The countdown falls
  // at the end of Update, so its running out is seen here a frame later.
  if (input().GetPointerUp() || countdown <= 0) LetGo();
}

// Taps: the press that took the piece has passed (its release changes nothing); each later press
// acts on the cell under it. The copy and the countdown stand over the held piece's cell.
void GameManager::TapMove() {
  Piece* picked = selectedPiece.get();
  if (input().GetPointerDown() && picked) {
    Piece* under = board->GetNearestPiece(input().pointerPosition());
    const Vec2 from = board->GetPieceBoardPos(picked);
    // Returns at once, since the placing below would bring back the slider that LetGo has just put
    // away.
    if (under == picked) {
      LetGo();
      return;
    }
    if (under) {
      const Vec2 to = board->GetPieceBoardPos(under);
      // Column and row distance together must be 1: from (2,2), a tap on (3,2) gives 1 and swaps,
      // while the diagonal (3,3) gives 2 and is ignored.
      if (std::abs(to.x - from.x) + std::abs(to.y - from.y) == 1) {
        board->SwitchPiece(picked, under);
        IsFingerMoved = true;
      }
    }
  }
  if (picked) {
    // The position is read again here because the swap above may have changed it.
    const Vec3 cell = board->GetPieceWorldPos(board->GetPieceBoardPos(picked));
    if (auto* copy = selectedPieceObject.get()) copy->SetPosition(Vec3{cell.x, cell.y + 10, 0});
    PlaceSlider(Vec2{cell.x, cell.y} + Vec2{50, 50});
  }
  if (countdown <= 0) LetGo();
}

void GameManager::LetGo() {
  engine().PlayUiSound(engine().uiSounds.drop);
  if (Piece* picked = selectedPiece.get()) picked->SetPieceAlpha(1);
  if (auto* copy = selectedPieceObject.get()) copy->Destroy();
  selectedPieceObject = nullptr;
  // Must read the flag before it is cleared. A piece let go without a swap costs no turn; after a
  // swap the turn goes on, even if no line was made.
  currentState = IsFingerMoved ? GameState::MatchCheck : GameState::Idle;
  IsFingerMoved = false;
  // Off the screen, where the bar waits between moves.
  PlaceSlider(Vec2{-100, -100});
  countdown = countdownReset;
  if (timeSlider) timeSlider->value = countdownReset;
}

void GameManager::MatchCheck() {
  if (board->HasMatch())
    currentState = GameState::DeletePiece;
  else
    MyAtack();
}

void GameManager::DeletePiece() {
  // Set before the sequence starts, so the next frame does not start a second deletion and a
  // callback that comes early is not overwritten.
  currentState = GameState::Wait;
  StartSequence(board->DeleteMatchPiece([this] { currentState = GameState::FillPiece; }));
}

void GameManager::FillPiece() {
  currentState = GameState::Wait;
  // Back to the check, not to the attack: the refilled board may hold new lines, which are deleted
  // in turn.
  StartSequence(board->FillPiece([this] { currentState = GameState::MatchCheck; }));
}

void GameManager::MyAtack() {
  SetFilter(true);
  currentState = GameState::MyAtack;
  StartSequence(hpBarManager->MyAtack());
  // The first step of the exchange has settled the enemy's HP already.
  if (hpBarManager->GetIsKilled())
    StartSequence(EnemyKilled());
  else
    StartSequence(EnemyAtack());
}

eng::Task GameManager::EnemyAtack() {
  // The state stays MyAtack for this second; with the two seconds below, the player waits three
  // before the next move.
  co_await eng::Seconds(1.0);
  currentState = GameState::EnemyAtack;
  StartSequence(hpBarManager->EnemyAtack());
  // Read right after the start, so the exchange's first step must already have settled the
  // player's HP. On death the state stays EnemyAtack, which keeps input off until the scene
  // changes.
  if (hpBarManager->GetIsDead()) {
    StartSequence(IDead());
    co_return;
  }
  co_await eng::Seconds(2.0);
  SetFilter(false);
  ShowButtons(true);
  currentState = GameState::Idle;
}

// The state is not changed here, so the board takes no presses during the five seconds.
eng::Task GameManager::EnemyKilled() {
  animator->SetBool(battle_anim::kIsKilled, true);
  co_await eng::Seconds(5.0);
  engine().scenes().LoadScene(scene_names::kClear);
}

eng::Task GameManager::IDead() {
  animator->SetBool(battle_anim::kIsDead, true);
  co_await eng::Seconds(5.0);
  engine().scenes().LoadScene(scene_names::kGameOver);
}

// The buttons may be left unwired; RequiredRefs does not ask for them.
void GameManager::ShowButtons(bool on) {
  if (atackButton) atackButton->SetActive(on);
  if (healButton) healButton->SetActive(on);
}

void GameManager::SetFilter(bool on) {
  if (filterImage) filterImage->SetActive(on);
}

void GameManager::PlaceSlider(Vec2 p) {
  if (timeSlider) timeSlider->gameObject()->SetPosition(Vec3{p.x, p.y, 0});
}
