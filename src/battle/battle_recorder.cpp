/*
 * Fills a BattleRecord while the battle runs. Awake copies the starting state, the engine's frame
 * listener then adds durations and input, and an endless sequence reads the drag at the end of
 * each frame. The listener and the sequence share record_ and full_, so reaching the frame limit
 * stops both. OnDestroy hands the result to the battle context and the archive.
 */
#include "battle/battle_recorder.hpp"

#include "battle/battle_archive.hpp"
#include "battle/battle_context.hpp"
#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/notices.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/progress_store.hpp"
#include "progress/chosen_quest.hpp"

void BattleRecorder::Awake() {
  eng::Engine& e = engine();
  record_.build = PB_VERSION;
  record_.scene = scene().name();
  record_.screenWidth = e.screenWidth();
  record_.screenHeight = e.screenHeight();
  record_.insetTop = e.safeInsets().top;
  record_.insetBottom = e.safeInsets().bottom;
  record_.quest = e.Context<ChosenQuest>().characterNumber;
  record_.random = e.random().state();
  record_.firstFill = e.Context<BoardPreset>().firstFill;
  record_.demoRoute = demoRoute;
  record_.practice = practice;
  for (const auto& [k, v] : e.progress().Values()) record_.progress.emplace_back(k, v);
  for (const auto& [k, v] : e.settings().Values()) record_.settings.emplace_back(k, v);
  e.frameListener = [this](double dt, const eng::InputState& in, bool covered) {
    // Testing full_ first keeps the error to a single log line, since AddFrame is not called again
    // after its first refusal.
    if (!full_ && !record_.AddFrame(dt, in, covered)) {
      full_ = true;
      engine().log().Error("replay: the battle has lasted " + std::to_string(BattleRecord::kMaxFrames) +
                           " frames, the most a replay holds: it is recorded no further and not kept");
    }
  };
  StartSequence(Watch());
}

eng::Task BattleRecorder::Watch() {
  for (;;) {
    co_await eng::EndOfFrame();
    Observe();
  }
}

namespace {
GridPos CellOf(eng::Vec2 v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }
}  // namespace

// At the end of a frame: a pick-up starts a move, each cell the held piece reaches is an entry, and
// leaving the drag ends the move (a pick-up that swapped nothing is no move).
void BattleRecorder::Observe() {
  if (!gameManager || !board || full_) return;
  const std::uint64_t frame = record_.frames;
  const Piece* held = gameManager->selectedPiece.get();
  if (move_ && held) {
    const GridPos at = CellOf(board->GetPieceBoardPos(held));
    // Cells are compared once a frame: a piece going from (2,0) to (3,1) between two looks gives
    // the one entry (3,1).
    if (!(at == held_)) {
      move_->entered.push_back({at, frame});
      held_ = at;
    }
  }
  const bool dragging = gameManager->currentState == GameState::PieceMove;
  if (!move_ && dragging && held) {
    move_.emplace();
    move_->frame = frame;
    move_->board = board->CurrentGrid();
    move_->start = CellOf(board->GetPieceBoardPos(held));
    held_ = move_->start;
  } else if (move_ && !dragging) {
    move_->releaseFrame = frame;
    if (hpBarManager) move_->atackType = static_cast<int>(hpBarManager->myAtackType);
    if (!move_->entered.empty()) record_.moves.push_back(std::move(*move_));
    // Moving the value out leaves the optional engaged, so without this reset no later pick-up
    // could start a move.
    move_.reset();
  }
}

// A move still being dragged here never reaches record_.moves.
void BattleRecorder::OnDestroy() {
  eng::Engine& e = engine();
  // The listener captures this, so it must not outlive the recorder.
  e.frameListener = nullptr;
  if (record_.frames == 0) return;
  // Set before the full_ test, so a battle too long for the archive is still at hand here.
  e.Context<BattleContext>().lastBattle = record_;
  eng::FileIO* io = e.dataIO();
  if (!io || full_) return;
  std::string error;
  if (!battle_archive::Keep(*io, e.dataFolder(), record_, error, e.dataFolderBudget()))
    e.log().Error("replay: could not keep the battle: " + error);
  else if (!error.empty())
    e.log().Error("replay: " + error);
}
