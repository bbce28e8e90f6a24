// The battle's state machine as a player meets it: set-up, opening, pick-up, drag, countdown.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"

namespace {

using battle_test::BattleFixture;
using eng::Vec2;
using eng::Vec3;

class BattleFlow : public BattleFixture {
 protected:
  Piece* DragCopy() {
    auto* o = gm->selectedPieceObject.get();
    return o ? o->GetComponent<Piece>() : nullptr;
  }
};

TEST_F(BattleFlow, SetUpAtTheFirstFrame) {
  StartBattle();
  host->Step();
  EXPECT_EQ(host->engine().time().targetFrameRate(), 60);
  EXPECT_EQ(gm->countdownReset, 7.0f);
  EXPECT_EQ(gm->currentState, GameState::Init);
  EXPECT_EQ(board->pieceWidth, 180);
  EXPECT_EQ(board->gameObject()->position().y, 720);
  EXPECT_EQ(Find("ComboText")->position(), (Vec3{540, 1260, 0}));
  EXPECT_FALSE(Shown("FilterImage"));
  EXPECT_EQ(host->scene()->FindIncludingInactive("FilterImage")->position().y, 720);
  EXPECT_FALSE(Shown("AtackButton"));
  EXPECT_FALSE(Shown("HealButton"));
  for (int x = 0; x < 6; ++x) EXPECT_FALSE(board->CellAt(x, 0));  // empty until the opening has played
}

TEST_F(BattleFlow, OpeningPlaysAndFillsTheBoardExactly3Point5SecondsLater) {
  StartBattle();
  host->Step();
  const double started = Now();
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
  host->Step(3);  // 0.05 s into the opening
  EXPECT_EQ(Sounds(), std::vector<std::string>{"se_start"});
  host->StepUntil([&] { return !Action().empty(); }, 60);
  EXPECT_EQ(Action(), "野生のスライムが現れた！");
  host->StepUntil([&] { return Action() != "野生のスライムが現れた！"; }, 120);
  EXPECT_EQ(Action(), "行け！リク！");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"se_appear", "se_appear"}));

  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState != GameState::Init; }, 400));
  EXPECT_NEAR(Now() - started, 3.5, 1e-6);
  EXPECT_EQ(gm->currentState, GameState::Idle);
  EXPECT_EQ(gm->lawestY, 345);
  EXPECT_EQ(gm->highestY, 1095);
  EXPECT_TRUE(Shown("AtackButton"));
  EXPECT_TRUE(Shown("HealButton"));
  EXPECT_EQ(Rows(), battle_test::kQuietBoard);
  // The music started and the line was cleared when the opening's last cue came.
  EXPECT_EQ(Action(), "");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"bgm_2"});  // quest 1 of three fallback clips
}

TEST_F(BattleFlow, PickUpShowsAnEnlargedHalfTransparentCopyAndHidesTheButtons) {
  StartBattleAndPlay();
  Piece* picked = board->PieceAt({2, 2});
  const Vec2 at{400, 770};
  host->Press(at);
  host->Step();
  EXPECT_EQ(gm->currentState, GameState::PieceMove);
  Piece* copy = DragCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetKind(), picked->GetKind());
  EXPECT_EQ(copy->thisRect->size, (Vec2{216, 216}));
  EXPECT_EQ(copy->thisImage->color.a, 0.5f);
  EXPECT_EQ(picked->thisImage->color.a, 0.5f);
  EXPECT_EQ(copy->gameObject()->position(), (Vec3{400, 770, 0}));  // at the pointer itself at first
  EXPECT_FALSE(Shown("AtackButton"));
  EXPECT_FALSE(Shown("HealButton"));

  host->Step();  // held: the copy lifts 10 pixels, the countdown bar follows
  EXPECT_EQ(copy->gameObject()->position(), (Vec3{400, 780, 0}));
  EXPECT_EQ(TimeSlider()->gameObject()->position(), (Vec3{450, 820, 0}));
  EXPECT_EQ(TimeSlider()->value, 7.0f);
  EXPECT_EQ(gm->selectedPiece.get(), picked);
}

TEST_F(BattleFlow, WherePressesPickUp) {
  StartBattleAndPlay();
  struct Case {
    Vec2 at;
    bool picks;
    Vec2 cell;
  };
  const Case cases[] = {
      {{100, 1095}, false, {}},  // at highestY: ignored, although the top row's cell is there
      {{100, 1200}, false, {}},  // above the board
      {{100, 1094.5f}, true, {0, 4}}, {{100, 90}, false, {}},  // the bottom strip
      {{280, 200}, true, {1, 0}},  // below the board but above the strip: the bottom row
      {{1079, 600}, true, {5, 1}},
  };
  for (const Case& c : cases) {
    host->Press(c.at);
    host->Step();
    EXPECT_EQ(gm->currentState == GameState::PieceMove, c.picks) << c.at.x << "," << c.at.y;
    if (c.picks) {
      EXPECT_EQ(gm->selectedPiece.get(), board->PieceAt(c.cell));
    }
    EXPECT_EQ(Shown("AtackButton"), !c.picks);
    host->Release(c.at);
    host->Step();
    EXPECT_EQ(gm->currentState, GameState::Idle);
    if (c.picks) {
      EXPECT_EQ(board->PieceAt(c.cell)->thisImage->color.a, 1.0f);
      // A move without a swap gives no turn, and the buttons stay hidden until the next one.
      EXPECT_FALSE(Shown("AtackButton"));
      gm->atackButton->SetActive(true);
      gm->healButton->SetActive(true);
    }
  }
  EXPECT_EQ(hp->comboCount, 0);
  EXPECT_EQ(Rows(), battle_test::kQuietBoard);
}

TEST_F(BattleFlow, SwapsFollowTheFingerAndTheGridChangesAtOnce) {
  StartBattleAndPlay();
  Piece* picked = board->PieceAt({0, 0});
  Piece* right = board->PieceAt({1, 0});
  Piece* far = board->PieceAt({3, 1});
  host->Press(Cell(0, 0));
  host->Step();
  host->Move(Cell(1, 0) + Vec2{-80, 0});  // entering the next cell
  host->Step();
  EXPECT_EQ(board->PieceAt({1, 0}), picked);
  EXPECT_EQ(board->PieceAt({0, 0}), right);
  EXPECT_TRUE(gm->IsFingerMoved);
  host->Move(Cell(1, 0) + Vec2{60, 40});  // within the same cell: nothing more
  host->Step();
  EXPECT_EQ(board->PieceAt({1, 0}), picked);
  host->Move(Cell(3, 1));  // a jump across cells in one frame: a direct swap
  host->Step();
  EXPECT_EQ(board->PieceAt({3, 1}), picked);
  EXPECT_EQ(board->PieceAt({1, 0}), far);
  EXPECT_EQ(board->PieceAt({0, 0}), right);
  // The pictures follow through the queue, one swap after the other.
  host->Release(Cell(3, 1));
  host->Step(8);
  EXPECT_EQ(picked->gameObject()->position(), board->GetPieceWorldPos({3, 1}));
  EXPECT_EQ(far->gameObject()->position(), board->GetPieceWorldPos({1, 0}));
  EXPECT_EQ(right->gameObject()->position(), board->GetPieceWorldPos({0, 0}));
}

TEST_F(BattleFlow, SwapSoundOnEverySecondSwapCountedAcrossMoves) {
  StartBattleAndPlay();
  Sounds();
  // Three swaps along the top row: the second one sounds.
  host->Press(Cell(0, 4));
  host->Step();
  std::vector<int> sounded;
  for (int x = 1; x <= 3; ++x) {
    host->Move(Cell(x, 4));
    host->Step();
    for (const auto& s : Sounds())
      if (s == "se_swap") sounded.push_back(x);
  }
  host->Release(Cell(3, 4));
  host->Step();
  EXPECT_EQ(sounded, std::vector<int>{2});
  ASSERT_TRUE(StepUntilNextTurn());
  Sounds();
  // One more swap: the fourth of the battle.
  Swap(0, 4, 1, 4);
  const auto heard = Sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "se_swap"), 1);
}

TEST_F(BattleFlow, DragPointIsHeldBetweenTheBounds) {
  StartBattleAndPlay();
  host->Press(Cell(2, 3));
  host->Step();
  struct Case {
    float y;
    float dragY;
  };
  for (const Case& c :
       {Case{1500, 1095}, Case{1095, 1095}, Case{345, 345}, Case{200, 345}, Case{30, 345}, Case{700, 700}}) {
    host->Move({Cell(2, 3).x, c.y});
    host->Step();
    EXPECT_EQ(gm->selectedPieceObject->position(), (Vec3{Cell(2, 3).x, c.dragY + 10, 0})) << c.y;
    EXPECT_EQ(TimeSlider()->gameObject()->position(), (Vec3{Cell(2, 3).x + 50, c.dragY + 50, 0})) << c.y;
  }
  // Above the board the top row's piece of the column is under the finger; in the bottom strip none.
  EXPECT_EQ(board->GetPieceBoardPos(gm->selectedPiece.get()), (Vec2{2, 2}));
  host->Move({Cell(2, 3).x, 1500});
  host->Step();
  EXPECT_EQ(board->GetPieceBoardPos(gm->selectedPiece.get()), (Vec2{2, 4}));
  host->Move({Cell(2, 3).x, 30});
  host->Step();
  EXPECT_EQ(board->GetPieceBoardPos(gm->selectedPiece.get()), (Vec2{2, 4}));
  host->Release({Cell(2, 3).x, 30});  // a release there still ends the move
  host->Step();
  EXPECT_EQ(gm->currentState, GameState::MatchCheck);
}

TEST_F(BattleFlow, CountdownRunsFromTheFirstSwapAndTimeOutEndsTheMoveInTheNextFrame) {
  StartBattleAndPlay();
  host->Press(Cell(0, 4));
  host->Step(90);  // held without a swap: no time limit
  EXPECT_EQ(gm->countdown, 7.0f);
  EXPECT_EQ(TimeSlider()->value, 7.0f);
  host->Move(Cell(1, 4));
  host->Step();  // the first swap; this frame counts already
  EXPECT_FLOAT_EQ(TimeSlider()->value, 7.0f - 1.0f / 60);
  int frames = 1;
  while (gm->countdown > 0 && frames < 1000) {
    host->Step();
    ++frames;
  }
  EXPECT_EQ(frames, 420);
  EXPECT_EQ(gm->currentState, GameState::PieceMove);
  host->Step();  // ends now, with the finger still down
  EXPECT_EQ(gm->currentState, GameState::MatchCheck);
  EXPECT_FALSE(gm->selectedPieceObject);
  EXPECT_EQ(TimeSlider()->value, 7.0f);
  EXPECT_EQ(TimeSlider()->gameObject()->position(), (Vec3{-100, -100, 0}));
  EXPECT_EQ(gm->countdown, 7.0f);

  // Still holding through the turn: a new move needs a new press.
  ASSERT_TRUE(StepUntilNextTurn());
  host->Step(10);
  EXPECT_EQ(gm->currentState, GameState::Idle);
  EXPECT_EQ(TimeSlider()->value, 7.0f);
  EXPECT_EQ(TimeSlider()->gameObject()->position(), (Vec3{-100, -100, 0}));
  host->Release(Cell(1, 4));
  host->Step();
  EXPECT_EQ(gm->currentState, GameState::Idle);
}

TEST_F(BattleFlow, TurnTimeline) {
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);  // a move that makes no line
  EXPECT_EQ(gm->currentState, GameState::MatchCheck);
  host->Step();
  EXPECT_EQ(gm->currentState, GameState::MyAtack);  // no line: the exchange starts at once
  EXPECT_TRUE(Shown("FilterImage"));
  EXPECT_TRUE(anim->GetBool("isMyAtack"));
  const double t0 = Now();
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::EnemyAtack; }, 120));
  EXPECT_NEAR(Now() - t0, 1.0, 1e-6);
  EXPECT_FALSE(Shown("AtackButton"));
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 300));
  EXPECT_NEAR(Now() - t0, 3.0, 1e-6);
  EXPECT_FALSE(Shown("FilterImage"));
  EXPECT_TRUE(Shown("AtackButton"));
  EXPECT_TRUE(Shown("HealButton"));
}

}  // namespace

namespace {

std::vector<std::string> Tail(const std::vector<std::string>& v, std::size_t from) {
  return {v.begin() + static_cast<std::ptrdiff_t>(from), v.end()};
}

}  // namespace

// The interface's sounds of a move: one as the piece is picked up, one as it is let go, around the
// game's own swap sound, whose list and order stay as they were.
TEST_F(BattleFlow, PickUpAndDropSoundAroundTheSwapSoundsWhichStayAsTheyWere) {
  StartBattleAndPlay();
  eng::Engine& e = host->engine();
  e.uiSounds.pickUp = "se_pick";
  e.uiSounds.drop = "se_drop";
  const eng::EngineProbe& probe = host->probe();
  Sounds();
  const std::size_t from = probe.heard().size();
  host->Press(Cell(0, 4));
  host->Step();
  for (int x = 1; x <= 2; ++x) {
    host->Move(Cell(x, 4));
    host->Step();
  }
  host->Release(Cell(2, 4));
  host->Step();
  EXPECT_EQ(Tail(probe.heard(), from), (std::vector<std::string>{"se_pick", "se_swap", "se_drop"}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"se_swap"});
  ASSERT_TRUE(StepUntilNextTurn());
  Sounds();

  // A press in the strip along the bottom edge picks nothing up: silent. A piece picked up and
  // put back without a swap sounds both.
  const std::size_t ui = probe.uiSoundsPlayed().size();
  host->Press({90, 40});
  host->Step();
  host->Release({90, 40});
  host->Step();
  EXPECT_EQ(probe.uiSoundsPlayed().size(), ui);
  host->Press(Cell(3, 2));
  host->Step();
  host->Release(Cell(3, 2));
  host->Step();
  EXPECT_EQ(Tail(probe.uiSoundsPlayed(), ui), (std::vector<std::string>{"se_pick", "se_drop"}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
}

// Hits and combos vibrate where the host can, unless the player has switched it off.
TEST_F(BattleFlow, HitsAndCombosVibrateAsThePlayerAllows) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    firstBoard = "RRGRYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";  // the top row's G and R swapped make a line
    StartBattleAndPlay();
    int felt = 0;
    host->engine().vibrator = [&](int) { ++felt; };
    host->engine().vibrationEnabled = allowed;
    const SwapMove m = FindLineSwap();
    Swap(m.x1, m.y1, m.x2, m.y2);
    ASSERT_TRUE(StepUntilNextTurn());
    const std::vector<int>& v = host->probe().vibrations();
    if (allowed) {
      EXPECT_NE(std::find(v.begin(), v.end(), 20), v.end()) << "a combo";
      EXPECT_NE(std::find(v.begin(), v.end(), 40), v.end()) << "the player's blow";
      EXPECT_EQ(felt, static_cast<int>(v.size()));
    } else {
      EXPECT_TRUE(v.empty());
      EXPECT_EQ(felt, 0);
    }
    host->engine().vibrator = nullptr;
  }
}
