// Whole battles played the way a player does: look for a line, drag, watch the turn.
#include <gtest/gtest.h>

#include <set>

#include "battle_fixture.hpp"

namespace {

using battle_test::BattleFixture;

class BattleWhole : public BattleFixture {
 protected:
  // Plays moves until the scene changes; notes every line the action line showed.
  int PlayUntilTheEnd(int maxMoves) {
    int moves = 0;
    while (host->SceneName() == "PlayScene" && moves < maxMoves) {
      const SwapMove m = FindLineSwap();
      Swap(m.x1, m.y1, m.x2, m.y2);
      ++moves;
      host->StepUntil(
          [&] {
            if (host->SceneName() != "PlayScene") return true;
            lines.insert(Action());
            return gm->currentState == GameState::Idle;
          },
          3000);
    }
    return moves;
  }
  std::set<std::string> lines;
};

TEST_F(BattleWhole, WinningEndsInClearScene) {
  enemies[0].hp = 60;
  firstBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";
  StartBattleAndPlay();
  const int moves = PlayUntilTheEnd(20);
  EXPECT_EQ(host->SceneName(), "ClearScene");
  EXPECT_LE(moves, 6);  // at least one group a move, 10 a group
  EXPECT_TRUE(lines.count("1コンボ!"));
  EXPECT_TRUE(lines.count("リクはソードスラッシュを使った！ "));
  EXPECT_TRUE(lines.count("やりますねぇ！敵が消える消える..."));
}

TEST_F(BattleWhole, LosingEndsInGameOverScene) {
  enemies[0].hp = 5000;
  enemies[0].atack = 40;  // three attacks beat a player of 100; a wounded enemy sometimes heals instead
  StartBattleAndPlay();
  const int moves = PlayUntilTheEnd(15);
  EXPECT_EQ(host->SceneName(), "GameOverScene");
  EXPECT_GE(moves, 3);
  EXPECT_TRUE(lines.count("スライムは40のこうげき！"));
  EXPECT_TRUE(lines.count("HPが0になった。目の前がすっげぇ白くなってる..."));
  EXPECT_FALSE(lines.count("やりますねぇ！敵が消える消える..."));
}

}  // namespace
