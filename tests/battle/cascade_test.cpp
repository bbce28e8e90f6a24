// Match groups, combos, deletion and refill, driven by moves on fixed boards.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.hpp"

namespace {

using battle_test::BattleFixture;
using eng::Vec2;

// The first row of a board string is y = 4 and the last is y = 0; a lower-case letter in Rows() is
// a piece that is fading out. FirstPass stops in the frame that enters FillPiece, so the taken
// cells are still empty and the next step starts the refill.
class BoardCascade : public BattleFixture {
 protected:
  // Makes the move and runs the first deletion pass; returns the times of the combo texts.
  std::vector<double> FirstPass(int x1, int y1, int x2, int y2) {
    Swap(x1, y1, x2, y2);
    std::vector<double> comboTimes;
    int shown = 0;
    // The time is read in the frame the count rises. Two groups taken in one frame would give a
    // single entry, so callers compare the vector's size with the number of groups.
    host->StepUntil(
        [&] {
          if (hp->comboCount > shown) {
            shown = hp->comboCount;
            comboTimes.push_back(Now());
          }
          return gm->currentState == GameState::FillPiece;
        },
        600);
    return comboTimes;
  }
};

// The default swap trades the two R's at the top left: the board stays as it was, but the move
// starts the deletion. The whole-column case has a B in that corner, so it trades the R's at (5,
// 3) and (5, 4) instead.
struct ShapeCase {
  const char* name;
  const char* board;
  int groups;
  const char* afterPass;  // '.' where a piece was taken
  Vec2 swapA{0, 4}, swapB{1, 4};
};

// Touching lines of one kind count as one group, touching lines of different kinds as two, and a
// lone G next to a G line stays.
TEST_F(BoardCascade, GroupsOfTheFirstPass) {
  const ShapeCase cases[] = {
      {"line of three", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY", 1, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/...BKY"},
      {"line of five", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGGGY", 1, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/.....Y"},
      {"L", "RRGBYK/BGYKMR/BYKMRB/BKMRYG/BBBYGY", 1, "RRGBYK/.GYKMR/.YKMRB/.KMRYG/...YGY"},
      {"T", "RRGBYK/BGYKMR/GYBMRB/YKBRYG/KBBBGY", 1, "RRGBYK/BGYKMR/GY.MRB/YK.RYG/K...GY"},
      {"cross", "RRGBYK/BGYKMR/GYBMRB/YBBBYG/KMBRGY", 1, "RRGBYK/BGYKMR/GY.MRB/Y...YG/KM.RGY"},
      {"two apart", "RRGBYK/BGYKMR/GGGMRB/YKMRBG/GGGBKY", 2, "RRGBYK/BGYKMR/...MRB/YKMRBG/...BKY"},
      {"two touching", "RRGBYK/BGYKMR/MYKMRB/GGGRBY/GGGKBY", 1, "RRGBYK/BGYKMR/MYKMRB/...RBY/...KBY"},
      {"two kinds", "RRGBYK/BGYKMR/GYKMRB/YBBBRG/KMRGGG", 2, "RRGBYK/BGYKMR/GYKMRB/Y...RG/KMR..."},
      {"neighbour stays", "RRGBYK/BGYKMR/GYKMRB/YGKRBY/GGGKBY", 1, "RRGBYK/BGYKMR/GYKMRB/YGKRBY/...KBY"},
      {"five groups", "RRGBYK/KKKMRB/MMMYYY/KBRKBR/GGGBBB", 5, "RRGBYK/...MRB/....../KBRKBR/......"},
      {"whole column",
       "BRGBYR/BGYKMR/BYKMRB/BKMRYG/BMRYGY",
       1,
       ".RGBYR/.GYKMR/.YKMRB/.KMRYG/.MRYGY",
       {5, 3},
       {5, 4}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    firstBoard = c.board;
    StartBattleAndPlay();
    // The starting board's lines wait for the first move that swaps.
    EXPECT_EQ(Rows(), c.board);
    Sounds();
    const auto times = FirstPass(int(c.swapA.x), int(c.swapA.y), int(c.swapB.x), int(c.swapB.y));
    EXPECT_EQ(hp->comboCount, c.groups);
    EXPECT_EQ(Rows(), c.afterPass);
    ASSERT_EQ(times.size(), static_cast<std::size_t>(c.groups));
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.4, 1e-6);
    const auto heard = Sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "se_combo"), c.groups);
    EXPECT_EQ(Action(), std::to_string(c.groups) + "コンボ" + std::string(std::size_t(c.groups), '!'));
    // Ends this case's battle so that the next starts afresh. gtest calls TearDown again after the
    // test body, so it has to bear a second call.
    TearDown();
  }
}

TEST_F(BoardCascade, GroupsGoInTheOrderOfTheirFirstCellsAndFadeTogether) {
  firstBoard = "RRGBYK/BGYKMR/GYKMRB/YBBBRG/KMRGGG";  // blue's first cell is in column 1, green's in 3
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(host->StepUntil([&] { return hp->comboCount == 1; }, 10));
  EXPECT_EQ(Rows(), "RRGBYK/BGYKMR/GYKMRB/YbbbRG/KMRGGG");
  EXPECT_EQ(Action(), "1コンボ!");
  Piece* fading = board->PieceAt({1, 1});
  // Nine frames are 0.15 s, half of the 0.3 s fade, hence an alpha near 0.5. A linear fade loses
  // about 0.056 a frame, so the tolerance of 0.03 notices a single frame too many or too few.
  host->Step(9);
  EXPECT_NEAR(fading->thisImage->color.a, 0.5f, 0.03f);
  EXPECT_EQ(board->PieceAt({2, 1})->thisImage->color.a, fading->thisImage->color.a);
  host->Step(9);  // 0.3 s: the group is gone
  EXPECT_EQ(Rows(), "RRGBYK/BGYKMR/GYKMRB/Y...RG/KMRGGG");
  host->Step(6);  // 0.4 s: the next group
  EXPECT_EQ(Rows(), "RRGBYK/BGYKMR/GYKMRB/Y...RG/KMRggg");
  EXPECT_EQ(Action(), "2コンボ!!");
}

TEST_F(BoardCascade, RefillLetsSurvivorsFallAndSpawnsNewPiecesAboveTheBoard) {
  firstBoard = "BRGBYR/BGYKMR/BYKMRB/BKMRYG/BMRYGY";
  StartBattleAndPlay();
  Piece* survivor = board->PieceAt({1, 1});
  FirstPass(5, 3, 5, 4);
  host->Step();  // the refill starts
  ASSERT_EQ(gm->currentState, GameState::Wait);
  // All of column 0 was taken, so its new pieces start stacked above the board in their final
  // order: the one for y = 0 at row 5, the one for y = 4 at row 9.
  for (int y = 0; y < 5; ++y) {
    Piece* p = board->PieceAt({0, float(y)});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->position(), board->GetPieceWorldPos({0, float(5 + y)})) << y;
  }
  EXPECT_EQ(board->PieceAt({1, 1}), survivor);
  const double t0 = Now();
  host->Step(13);
  for (int y = 0; y < 5; ++y)
    EXPECT_EQ(board->PieceAt({0, float(y)})->gameObject()->position(),
              board->GetPieceWorldPos({0, float(y)}));
  // The next test comes one second after the refill began.
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState != GameState::Wait; }, 120));
  EXPECT_NEAR(Now() - t0, 1.0, 1e-6);
}

TEST_F(BoardCascade, SurvivorsCloseUpInTheirOrder) {
  firstBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";
  StartBattleAndPlay();
  std::vector<Piece*> column2;
  for (int y = 1; y < 5; ++y) column2.push_back(board->PieceAt({2, float(y)}));
  FirstPass(0, 4, 1, 4);
  // The first of these frames starts the refill, the other 14 cover the fall. column2 was filled
  // from y = 1 up, so its entry y is the piece that stood one row higher.
  host->Step(15);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(board->PieceAt({2, float(y)}), column2[std::size_t(y)]);
    EXPECT_EQ(column2[std::size_t(y)]->gameObject()->position(), board->GetPieceWorldPos({2, float(y)}));
  }
  EXPECT_NE(board->PieceAt({2, 4}), nullptr);
}

TEST_F(BoardCascade, LinesMadeByTheRefillAddToTheSameTurn) {
  // Taking the blue line lets column 0 close up into three greens.
  firstBoard = "RRGBYK/GKYMRB/GYKBMR/BBBRYG/GMRKGY";
  StartBattleAndPlay();
  FirstPass(0, 4, 1, 4);
  EXPECT_EQ(hp->comboCount, 1);
  ASSERT_TRUE(host->StepUntil([&] { return hp->comboCount == 2; }, 200));
  // A row takes seven characters with its slash, so 14, 21 and 28 are column 0 at y = 2, 1 and 0,
  // where the greens meet once the B between them is gone.
  EXPECT_EQ(Rows().substr(14, 1) + Rows().substr(21, 1) + Rows().substr(28, 1), "ggg");
  EXPECT_EQ(Action(), "2コンボ!!");
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 1000));
  EXPECT_EQ(hp->comboDamage, hp->comboCount * 10);
  EXPECT_GE(hp->comboCount, 2);
}

TEST_F(BoardCascade, FastDragLeavesMovesQueuedWhileTheDeletionRunsAndTheBattleGoesOn) {
  firstBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";
  StartBattleAndPlay();
  // Twenty swaps in twenty frames among the upper rows, then a release: most swap batches still
  // wait in the queue when the line below is taken.
  std::vector<Vec2> path{Cell(5, 4)};
  // Each round of eight goes left along the top row from x = 5 to x = 1, then back through x = 2,
  // 3 and 4 one row lower. Staying at y = 3 and above keeps the drag off the GGG in the bottom
  // row, which is still there to be taken.
  for (int i = 0; i < 20; ++i) {
    const int step = i % 8;
    const int x = step < 5 ? 5 - step : step - 3;
    const int y = step < 5 ? 4 : 3;
    path.push_back(Cell(x, y));
  }
  Drag(path);
  ASSERT_TRUE(StepUntilNextTurn());
  host->Step(15);
  EXPECT_TRUE(host->FindComponent<TweenAnimationManager>()->animQueue.empty());
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      Piece* p = board->PieceAt({float(x), float(y)});
      ASSERT_NE(p, nullptr);
      EXPECT_FALSE(p->deleteFlag);
      EXPECT_EQ(p->gameObject()->position(), board->GetPieceWorldPos({float(x), float(y)}));
    }
}

}  // namespace
