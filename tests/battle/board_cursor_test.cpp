// The battle without a pointer: the board cursor takes, drags and lets go as the pointer would
// (the same board, countdown and sounds after), with keys or a pad's buttons, by drag or by taps;
// the focus ring reaches the choice buttons; the arrow keys keep their shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/snapshot.hpp"
#include "battle/board_cursor.hpp"
#include "battle/pause_controller.hpp"
#include "battle_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"

namespace {

using battle_test::BattleFixture;
using eng::Key;

// What a move leaves behind, to compare a pointer's with the cursor's.
struct MoveResult {
  std::string rowsAtRelease;
  float countdownBeforeRelease = 0;
  std::vector<std::string> uiSounds;
  std::string rowsNextTurn;
  int enemyHp = 0;
  bool operator==(const MoveResult&) const = default;
};

class BoardCursorTest : public BattleFixture {
 protected:
  BoardCursor* Cursor() const { return host->FindComponent<BoardCursor>(); }
  void Key1(Key k) {
    host->KeyDown(k);
    host->Step();
  }
  // Starts a battle and makes the move that `play` makes; what it came to.
  template <class Play>
  MoveResult Move(const Play& play) {
    MoveResult r;
    StartBattleAndPlay();
    const std::size_t ui = host->probe().uiSoundsPlayed().size();
    play([&] { r.countdownBeforeRelease = gm->countdown; });
    r.rowsAtRelease = Rows();
    const auto& all = host->probe().uiSoundsPlayed();
    r.uiSounds.assign(all.begin() + static_cast<std::ptrdiff_t>(ui), all.end());
    EXPECT_TRUE(StepUntilNextTurn());
    r.rowsNextTurn = Rows();
    r.enemyHp = hp->_enemyHP;
    return r;
  }
};

TEST_F(BoardCursorTest, KeysOrAPadTakeDragAndLetGoAsThePointerDoesToTheSameBoard) {
  // (2,2) right to (3,2), up to (3,3), then along the top: a drag through four swaps.
  const MoveResult byPointer = Move([&](const auto& beforeRelease) {
    host->Press(Cell(2, 2));
    host->Step();
    for (const auto& [x, y] : {std::pair{3, 2}, std::pair{3, 3}, std::pair{3, 4}, std::pair{2, 4}}) {
      host->Move(Cell(x, y));
      host->Step();
    }
    beforeRelease();
    host->Release(Cell(2, 4));
    host->Step();
  });
  ASSERT_NE(byPointer.rowsAtRelease, battle_test::kQuietBoard);
  const struct {
    const char* name;
    Key take, right, up, left;
  } ways[] = {{"keys", Key::Space, Key::D, Key::W, Key::A}, {"pad", Key::PadA, Key::PadRight, Key::PadUp, Key::PadLeft}};
  for (const auto& w : ways) {
    const MoveResult byCursor = Move([&](const auto& beforeRelease) {
      ASSERT_FALSE(Cursor()->shown()) << "hidden until its keys are used";
      Key1(w.take);
      EXPECT_TRUE(Cursor()->shown());
      EXPECT_EQ(gm->currentState, GameState::PieceMove);
      for (Key k : {w.right, w.up, w.up, w.left}) Key1(k);
      beforeRelease();
      Key1(w.take);
    });
    EXPECT_EQ(byCursor, byPointer) << w.name;
  }
}

TEST_F(BoardCursorTest, KeysThatComeTogetherMoveOneCellAFrameAndTheCursorStaysOnTheBoard) {
  StartBattleAndPlay();
  Key1(Key::Space);
  Piece* held = gm->selectedPiece.get();
  ASSERT_NE(held, nullptr);
  host->KeyDown(Key::D);
  host->KeyDown(Key::D);
  host->KeyDown(Key::D);
  host->KeyDown(Key::D);
  host->Step();
  EXPECT_EQ(Cursor()->cell(), (GridPos{3, 2}));
  host->Step();
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{4, 2}));
  host->Step(5);
  // At the right edge it stops; the piece went with it one neighbour at a time.
  EXPECT_EQ(Cursor()->cell(), (GridPos{5, 2}));
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{5, 2}));
  EXPECT_TRUE(gm->IsFingerMoved);
}

TEST_F(BoardCursorTest, TheCountdownsEndLetsTheCursorGoAndItsNextPressTakesAgain) {
  StartBattleAndPlay();
  Key1(Key::Space);
  Key1(Key::D);
  ASSERT_TRUE(gm->IsFingerMoved);
  ASSERT_TRUE(StepUntilState(GameState::MatchCheck, 8 * 60) || gm->currentState != GameState::PieceMove);
  host->Step();
  EXPECT_FALSE(Cursor()->holding());
  ASSERT_TRUE(StepUntilNextTurn());
  Key1(Key::Space);
  EXPECT_EQ(gm->currentState, GameState::PieceMove);
  EXPECT_TRUE(Cursor()->holding());
}

TEST_F(BoardCursorTest, APointerOnTheBoardHidesTheCursorAndTheCursorLeavesTheFingersMoveAlone) {
  StartBattleAndPlay();
  Key1(Key::D);
  ASSERT_TRUE(Cursor()->shown());
  EXPECT_EQ(gm->currentState, GameState::Idle) << "moving the cursor takes nothing";
  host->Press(Cell(0, 0));
  host->KeyDown(Key::Space);
  host->Step();
  EXPECT_FALSE(Cursor()->shown());
  Piece* held = gm->selectedPiece.get();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{0, 0})) << "the finger's piece, not the cursor's";
  host->KeyDown(Key::D);
  host->Step();
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{0, 0}));
  EXPECT_EQ(Cursor()->cell(), (GridPos{3, 2}));
}

// The pad's start pauses; the panel then holds the focus (つづける, リタイア), and start, B or the
// panel's button go on. A move held by the cursor when the battle pauses ends there, as a finger's.
TEST_F(BoardCursorTest, ThePadsStartPausesAndThePanelHoldsTheFocus) {
  StartBattleAndPlay();
  auto* ring = host->FindComponent<eng::FocusRing>();
  auto* pause = host->FindComponent<PauseController>();
  ASSERT_TRUE(ring && pause);
  Key1(Key::PadStart);
  ASSERT_TRUE(pause->paused());
  std::vector<std::string> names;
  for (eng::Button* b : ring->Reachable()) names.push_back(b->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"ResumeButton", "RetireButton"}));
  // The panel covers the board: the d-pad moves between its buttons, as Tab does.
  Key1(Key::PadDown);
  EXPECT_EQ(ring->focused()->gameObject()->name(), "ResumeButton");
  Key1(Key::PadDown);
  EXPECT_EQ(ring->focused()->gameObject()->name(), "RetireButton");
  Key1(Key::Tab);
  EXPECT_EQ(ring->focused()->gameObject()->name(), "ResumeButton");
  Key1(Key::Enter);
  EXPECT_FALSE(pause->paused());
  for (Key k : {Key::PadStart, Key::PadB}) {
    Key1(Key::PadStart);
    ASSERT_TRUE(pause->paused());
    Key1(k);
    EXPECT_FALSE(pause->paused()) << eng::KeyName(k);
  }
  host->Step(2);
  Key1(Key::Space);
  ASSERT_EQ(gm->currentState, GameState::PieceMove);
  Key1(Key::PadStart);
  Key1(Key::PadStart);
  host->Step(2);
  EXPECT_FALSE(Cursor()->holding());
  EXPECT_EQ(gm->currentState, GameState::Idle) << "let go where it was, no swap: no turn";
}

// The first battle's tutorial takes the focus while it is up: its skip button comes first, so
// Enter skips it.
TEST_F(BoardCursorTest, WhileTheTutorialIsUpEnterSkipsIt) {
  tutorialDone = false;
  StartBattleAndPlay();
  auto* ring = host->FindComponent<eng::FocusRing>();
  ASSERT_TRUE(Shown("TutorialSkipButton"));
  ASSERT_FALSE(ring->Reachable().empty());
  EXPECT_EQ(ring->Reachable().front()->gameObject()->name(), "TutorialSkipButton");
  Key1(Key::Enter);
  host->Step(30);
  EXPECT_FALSE(Shown("TutorialSkipButton"));
  EXPECT_EQ(host->engine().settings().GetInt("tutorialDone", 0), 1);
  EXPECT_EQ(ring->Reachable().front()->gameObject()->name(), "PauseButton");
}

// A pad alone reaches the battle's buttons: d-pad up off the top row, with no piece in hand, puts
// the ring on the lowest of them; there the d-pad goes between them, A chooses as a tap does, and
// down from the lowest comes back to the cell it left, where the pad plays on.
TEST_F(BoardCursorTest, APadAloneChoosesWithTheButtonsAndComesBackToTheBoard) {
  eng::FocusRing* ring = nullptr;
  auto focus = [&] { return ring->focused() ? ring->focused()->gameObject()->name() : std::string("none"); };
  // What a choice does, by a tap and by the pad: the kind chosen and the interface's sounds.
  auto choices = [&](bool pad) {
    StartBattleAndPlay();
    ring = host->FindComponent<eng::FocusRing>();
    std::vector<std::string> out;
    const std::size_t ui = host->probe().uiSoundsPlayed().size();
    if (pad) {
      for (Key k : {Key::PadUp, Key::PadUp}) Key1(k);
      EXPECT_EQ(Cursor()->cell(), (GridPos{2, 4}));
      EXPECT_FALSE(Cursor()->onButtons()) << "up to the top row first";
      Key1(Key::PadUp);
      EXPECT_TRUE(Cursor()->onButtons());
      EXPECT_FALSE(Cursor()->shown()) << "the ring shows where the pad is, not the cursor";
      EXPECT_EQ(focus(), "HealButton");
      Key1(Key::PadA);
      out.push_back(std::to_string(static_cast<int>(hp->myAtackType)));
      Key1(Key::PadUp);
      EXPECT_EQ(focus(), "AtackButton");
      Key1(Key::PadA);
    } else {
      EXPECT_TRUE(host->Click("HealButton"));
      host->Step(2);
      out.push_back(std::to_string(static_cast<int>(hp->myAtackType)));
      EXPECT_TRUE(host->Click("AtackButton"));
      host->Step(2);
    }
    out.push_back(std::to_string(static_cast<int>(hp->myAtackType)));
    const auto& all = host->probe().uiSoundsPlayed();
    out.insert(out.end(), all.begin() + static_cast<std::ptrdiff_t>(ui), all.end());
    EXPECT_EQ(gm->currentState, GameState::Idle) << "a choice takes no piece";
    return out;
  };
  const std::vector<std::string> byTaps = choices(false);
  EXPECT_EQ(byTaps.front(), std::to_string(static_cast<int>(HpBarManager::AtackType::heal)));
  EXPECT_EQ(choices(true), byTaps);

  Key1(Key::PadDown);
  EXPECT_EQ(focus(), "HealButton");
  Key1(Key::PadDown);
  EXPECT_FALSE(Cursor()->onButtons());
  EXPECT_TRUE(Cursor()->shown());
  EXPECT_EQ(focus(), "none");
  EXPECT_EQ(Cursor()->cell(), (GridPos{2, 4}));
  EXPECT_EQ(app::Snapshot(host->engine())["cursor"]["shown"], true);

  // Back on the board the pad plays: a piece taken there and carried along the top row, and with
  // it in hand up leaves nothing.
  const std::string rows = Rows();
  Key1(Key::PadA);
  ASSERT_TRUE(Cursor()->holding());
  Key1(Key::PadUp);
  EXPECT_FALSE(Cursor()->onButtons());
  EXPECT_TRUE(Cursor()->holding());
  Key1(Key::PadRight);
  Key1(Key::PadA);
  EXPECT_NE(Rows(), rows);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::atack);
  EXPECT_TRUE(StepUntilNextTurn());
}

// The pause button by pad: up past the choice buttons (no further: the ring does not go round), A
// pauses; B on the panel goes on, and the pad is where it was, on the pause button. B there is
// back to the board, not a pause.
TEST_F(BoardCursorTest, APadAloneReachesThePauseButton) {
  StartBattleAndPlay();
  auto* ring = host->FindComponent<eng::FocusRing>();
  auto* pause = host->FindComponent<PauseController>();
  for (int i = 0; i < 6; ++i) Key1(Key::PadUp);
  ASSERT_NE(ring->focused(), nullptr);
  EXPECT_EQ(ring->focused()->gameObject()->name(), "PauseButton");
  Key1(Key::PadA);
  ASSERT_TRUE(pause->paused());
  EXPECT_EQ(app::Snapshot(host->engine())["focus"], nullptr) << "its button is hidden under the panel";
  Key1(Key::PadB);
  ASSERT_FALSE(pause->paused());
  ASSERT_NE(ring->focused(), nullptr);
  EXPECT_EQ(ring->focused()->gameObject()->name(), "PauseButton");
  Key1(Key::PadB);
  EXPECT_FALSE(pause->paused());
  EXPECT_FALSE(Cursor()->onButtons());
  EXPECT_TRUE(Cursor()->shown());
  EXPECT_FALSE(ring->shown());
  // A finger on the screen takes the pad off the buttons too.
  for (int i = 0; i < 3; ++i) Key1(Key::PadUp);
  ASSERT_TRUE(Cursor()->onButtons());
  host->Press(Cell(0, 0));
  host->Step();
  host->Release(Cell(0, 0));
  host->Step();
  EXPECT_FALSE(Cursor()->onButtons());
}

// Every choice of the pause panel by pad alone: start pauses, the d-pad goes to リタイア, A takes it
// to the quest list.
TEST_F(BoardCursorTest, APadAloneRetiresFromThePausePanel) {
  StartBattleAndPlay();
  host->engine().scenes().Register("QuestScene", {[](eng::Scene& s) { s.CreateObject("Placeholder"); }, {}});
  auto* ring = host->FindComponent<eng::FocusRing>();
  Key1(Key::PadStart);
  ASSERT_TRUE(host->FindComponent<PauseController>()->paused());
  Key1(Key::PadDown);
  Key1(Key::PadDown);
  ASSERT_NE(ring->focused(), nullptr);
  EXPECT_EQ(ring->focused()->gameObject()->name(), "RetireButton");
  Key1(Key::PadA);
  EXPECT_TRUE(host->StepUntil([&] { return host->SceneName() == "QuestScene"; }, 10));
}

class BoardCursorTaps : public BoardCursorTest {
 protected:
  void SetUp() override { settings = {{"tapMove", 1}}; }
};

TEST_F(BoardCursorTaps, WithTapMovesTheCursorTapsAsAFingerWould) {
  auto tap = [&](int x, int y) {
    host->Press(Cell(x, y));
    host->Step();
    host->Release(Cell(x, y));
    host->Step();
  };
  const MoveResult byTaps = Move([&](const auto& beforeRelease) {
    tap(2, 2);
    tap(3, 2);
    tap(3, 3);
    beforeRelease();
    tap(3, 3);
  });
  const MoveResult byCursor = Move([&](const auto& beforeRelease) {
    Key1(Key::Space);
    host->Step();
    Key1(Key::D);
    host->Step();
    Key1(Key::W);
    host->Step();
    beforeRelease();
    Key1(Key::Space);
    host->Step();
  });
  EXPECT_EQ(byCursor, byTaps);
}

TEST_F(BoardCursorTest, TabReachesTheChoiceButtonsEnterChoosesAndTheArrowsKeepTheirShortcuts) {
  StartBattleAndPlay();
  auto* ring = host->FindComponent<eng::FocusRing>();
  ASSERT_NE(ring, nullptr);
  std::vector<std::string> names;
  for (eng::Button* b : ring->Reachable()) names.push_back(b->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"PauseButton", "AtackButton", "HealButton"}));
  // ↑/↓ and the pad's d-pad are not the ring's here; Space and the pad's A press nothing of it.
  for (Key k : {Key::Up, Key::Down, Key::PadDown}) Key1(k);
  EXPECT_FALSE(ring->shown());
  Key1(Key::BackTab);  // round from the end
  ASSERT_EQ(ring->focused()->gameObject()->name(), "HealButton");
  Key1(Key::Enter);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::heal);
  EXPECT_EQ(gm->currentState, GameState::Idle) << "Enter takes no piece";
  Key1(Key::BackTab);
  Key1(Key::Enter);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::atack);

  // ← is still the four-combo attack: the exchange starts, without a move on the board.
  const std::string rows = Rows();
  const int enemyHp = hp->_enemyHP;
  Key1(Key::Left);
  host->Step(120);
  EXPECT_LT(hp->_enemyHP, enemyHp);
  EXPECT_EQ(Rows(), rows);
}

}  // namespace
