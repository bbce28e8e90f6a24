// The battle as the player sets it up: its pace, the seconds of a move, moves by taps and less
// motion. Each default is the battle as it always played (the other battle tests).
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/services/tweens.hpp"

namespace {

using battle_test::BattleFixture;

class PlayerPace : public BattleFixture {
 protected:
  // Frames until the opening has played (the board fills), then, after a move that lines nothing
  // up, from the player's exchange until the player may move again.
  struct Frames {
    int opening = 0;
    int exchange = 0;
  };
  Frames Measure() {
    Frames f;
    StartBattle();
    while (gm->currentState != GameState::Idle && f.opening < 1000) {
      host->Step();
      ++f.opening;
    }
    host->Step(14);
    Swap(0, 4, 1, 4);  // two reds: a move that removes nothing
    EXPECT_TRUE(StepUntilState(GameState::MyAtack, 20));
    while (gm->currentState != GameState::Idle && f.exchange < 1000) {
      host->Step();
      ++f.exchange;
    }
    return f;
  }
  // Frames from a move's first swap until the held piece is let go by the countdown.
  int CountdownFrames() {
    host->Press(Cell(0, 4));
    host->Step();
    host->Move(Cell(1, 4));
    host->Step();
    int frames = 0;
    while (gm->currentState == GameState::PieceMove && frames < 2000) {
      host->Step();
      ++frames;
    }
    host->Release(Cell(1, 4));
    host->Step();
    return frames;
  }
};

TEST_F(PlayerPace, TheOpeningAndAnExchangeTakeTheirShareOfTheFramesAtEachSpeed) {
  const Frames normal = Measure();
  // 3.5 s of opening; an exchange waits 1 s for the enemy and 2 s after it.
  EXPECT_NEAR(normal.opening, 210, 1);
  EXPECT_NEAR(normal.exchange, 180, 1);
  for (const int speed : {150, 200}) {
    SCOPED_TRACE(speed);
    settings = {{"battleSpeed", speed}};
    const Frames f = Measure();
    EXPECT_NEAR(f.opening, normal.opening * 100 / speed, 1);
    EXPECT_NEAR(f.exchange, normal.exchange * 100 / speed, 1);
    // The messages keep up: the exchange's lines are over when the player may move again.
    EXPECT_EQ(host->Find("ActionText") ? ui->actionText->text : "", "");
  }
}

TEST_F(PlayerPace, TheCountdownKeepsItsSecondsAtAnySpeed) {
  StartBattleAndPlay();
  const int normal = CountdownFrames();
  EXPECT_NEAR(normal, 420, 1);
  settings = {{"battleSpeed", 200}};
  StartBattleAndPlay();
  EXPECT_EQ(CountdownFrames(), normal);
}

TEST_F(PlayerPace, FifteenSecondsAMoveLengthenTheCountdownAndItsSlider) {
  settings = {{"moveSeconds", 15}};
  StartBattleAndPlay();
  EXPECT_FLOAT_EQ(gm->timeSlider->maxValue, 15);
  EXPECT_FLOAT_EQ(gm->timeSlider->value, 15);
  EXPECT_NEAR(CountdownFrames(), 900, 1);
  EXPECT_FLOAT_EQ(gm->timeSlider->value, 15);  // full again for the next move
}

// A change made during the battle (from a pause panel, say) holds from the next move on: the move
// in hand keeps the way it was begun.
TEST_F(PlayerPace, AChangeDuringTheBattleHoldsFromTheNextMove) {
  StartBattleAndPlay();
  host->Press(Cell(0, 4));
  host->Step();
  host->engine().settings().Set(eng::setting_keys::kTapMove, true);
  host->engine().settings().Set(eng::setting_keys::kMoveSeconds, 10);
  host->Move(Cell(1, 4));  // still a drag
  host->Step();
  EXPECT_TRUE(gm->IsFingerMoved);
  host->Release(Cell(1, 4));
  host->Step();
  EXPECT_NE(gm->currentState, GameState::PieceMove);
  EXPECT_FLOAT_EQ(gm->countdown, 10);
  EXPECT_FLOAT_EQ(gm->timeSlider->maxValue, 10);
  ASSERT_TRUE(StepUntilNextTurn());
  host->Press(Cell(2, 2));
  host->Step();
  host->Release(Cell(2, 2));
  host->Step();
  EXPECT_EQ(gm->currentState, GameState::PieceMove);  // taken by a tap: its release keeps it
}

class TapMoves : public BattleFixture {
 protected:
  void SetUp() override { settings = {{"tapMove", 1}}; }
  void Tap(int x, int y) {
    host->Press(Cell(x, y));
    host->Step();
    host->Release(Cell(x, y));
    host->Step();
  }
};

TEST_F(TapMoves, ATapTakesANeighbourSwapsAndATapOnTheHeldPieceLetsGo) {
  StartBattleAndPlay();
  const std::string before = Rows();
  Tap(2, 2);
  ASSERT_EQ(gm->currentState, GameState::PieceMove);
  Piece* held = gm->selectedPiece.get();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{2, 2}));
  // Held without a swap: no time limit, whatever the wait.
  host->Step(600);
  EXPECT_EQ(gm->currentState, GameState::PieceMove);
  EXPECT_FLOAT_EQ(gm->countdown, 7);
  // A cell that is no neighbour does nothing; a neighbour swaps, as a drag into it would.
  Tap(4, 2);
  EXPECT_EQ(Rows(), before);
  Tap(3, 2);
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{3, 2}));
  EXPECT_NE(Rows(), before);
  EXPECT_TRUE(gm->IsFingerMoved);
  EXPECT_LT(gm->countdown, 7);  // running from the first swap
  Tap(3, 3);
  EXPECT_EQ(board->GetPieceBoardPos(held), (eng::Vec2{3, 3}));
  // The drag copy stands over the held piece's cell.
  EXPECT_FLOAT_EQ(gm->selectedPieceObject.get()->position().y, Cell(3, 3).y + 10);
  // The held piece, tapped, is let go: the move is over and the turn plays.
  Tap(3, 3);
  EXPECT_EQ(gm->selectedPieceObject.get(), nullptr);
  EXPECT_TRUE(StepUntilNextTurn());
}

TEST_F(TapMoves, TheCountdownsEndLetsGoAndAMoveWithoutASwapIsNoTurn) {
  StartBattleAndPlay();
  Tap(0, 0);
  Tap(0, 0);  // taken and let go: back to waiting, no turn
  EXPECT_EQ(gm->currentState, GameState::Idle);
  Tap(0, 0);
  Tap(1, 0);
  int frames = 0;
  while (gm->currentState == GameState::PieceMove && frames < 1000) {
    host->Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 420 - 2, 2);  // seven seconds from the swap
  EXPECT_NE(gm->currentState, GameState::Idle);
  EXPECT_TRUE(StepUntilNextTurn());
}

// 動きをへらす: through the opening and a turn with a heavy blow, nothing shakes and nothing flashes.
class LessMotion : public BattleFixture {
 protected:
  struct Seen {
    float flash = 0;            // the most the full-screen flash showed
    std::size_t shakes = 0;     // the most shakes running at once
    float jolt = 0;             // the most the board was moved aside by a clip
    std::size_t particles = 0;  // the most particles of the fighters' effects at once
  };
  Seen PlayATurn() {
    enemies[0].atack = 40;  // two fifths of the player's bar: a heavy blow
    StartBattle();
    Seen seen;
    eng::SceneObject* flash = host->Find("Flash");
    eng::SceneObject* boardObj = board->gameObject();
    auto look = [&] {
      seen.flash = std::max(seen.flash, flash->opacity);
      seen.shakes = std::max(seen.shakes, host->engine().tweens().activeCount());
      seen.jolt = std::max({seen.jolt, std::abs(boardObj->animOffset.x), std::abs(boardObj->shakeOffset.x)});
      std::size_t live = 0;
      for (eng::SceneObject* o : host->engine().activeScene()->AllObjects())
        if (auto* fx = o->GetComponent<eng::ParticleEffect>()) live += fx->liveCount();
      seen.particles = std::max(seen.particles, live);
    };
    for (int f = 0; f < 240; ++f) {
      host->Step();
      look();
    }
    Swap(0, 4, 1, 4);
    for (int f = 0; f < 240; ++f) {
      host->Step();
      look();
    }
    return seen;
  }
};

TEST_F(LessMotion, NoShakeNoFlashAndSofterBursts) {
  const Seen full = PlayATurn();
  // The test sees them where the player has not asked for less.
  EXPECT_GT(full.flash, 0.5f);
  EXPECT_GT(full.shakes, 0u);
  EXPECT_GT(full.jolt, 0.0f);
  settings = {{"reduceMotion", 1}};
  const Seen calm = PlayATurn();
  EXPECT_EQ(calm.flash, 0.0f);
  EXPECT_EQ(calm.shakes, 0u);
  EXPECT_EQ(calm.jolt, 0.0f);
  // Softer bursts: fewer particles.
  EXPECT_GT(full.particles, 0u);
  EXPECT_LT(calm.particles, full.particles * 3 / 4);
}

}  // namespace
