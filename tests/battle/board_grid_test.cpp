// The plain grid's rules without a scene: lines, groups and their order, falls, whole cascades.
#include "battle/board_grid.hpp"

#include <gtest/gtest.h>

#include <string>

#include "grid_rows.hpp"

namespace {

using gridtest::Grid;

// Writes the cells in the order the group holds them, unsorted, so comparing this text checks the
// search order as well as the membership.
std::string Cells(const MatchGroup& g) {
  std::string s;
  for (const GridPos p : g.cells) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

TEST(BoardGrid, GroupsAndWhatTheyTake) {
  // The text gives the top row first, so its last row is y = 0, and a dot is an empty cell. The
  // after text is taken before any fall: pieces above a gap still hang there.
  struct Case {
    const char* name;
    const char* rows;
    int groups;
    const char* after;
  };
  // Touching lines of one kind merge: the two green rows of "two touching" are one group of six
  // cells. Touching a line is not enough: in "neighbour stays" the green at (1,1) has just two
  // greens in its column and one in its row, so it stays.
  const Case cases[] = {
      {"no line", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", 0, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY"},
      {"line of three", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY", 1, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/...BKY"},
      {"line of five", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGGGY", 1, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/.....Y"},
      {"L", "RRGBYK/BGYKMR/BYKMRB/BKMRYG/BBBYGY", 1, "RRGBYK/.GYKMR/.YKMRB/.KMRYG/...YGY"},
      {"T", "RRGBYK/BGYKMR/GYBMRB/YKBRYG/KBBBGY", 1, "RRGBYK/BGYKMR/GY.MRB/YK.RYG/K...GY"},
      {"cross", "RRGBYK/BGYKMR/GYBMRB/YBBBYG/KMBRGY", 1, "RRGBYK/BGYKMR/GY.MRB/Y...YG/KM.RGY"},
      {"two apart", "RRGBYK/BGYKMR/GGGMRB/YKMRBG/GGGBKY", 2, "RRGBYK/BGYKMR/...MRB/YKMRBG/...BKY"},
      {"two touching", "RRGBYK/BGYKMR/MYKMRB/GGGRBY/GGGKBY", 1, "RRGBYK/BGYKMR/MYKMRB/...RBY/...KBY"},
      {"neighbour stays", "RRGBYK/BGYKMR/GYKMRB/YGKRBY/GGGKBY", 1, "RRGBYK/BGYKMR/GYKMRB/YGKRBY/...KBY"},
      {"five groups", "RRGBYK/KKKMRB/MMMYYY/KBRKBR/GGGBBB", 5, "RRGBYK/...MRB/....../KBRKBR/......"},
      {"whole column", "BRGBYR/BGYKMR/BYKMRB/BKMRYG/BMRYGY", 1, ".RGBYR/.GYKMR/.YKMRB/.KMRYG/.MRYGY"},
      {"line of six over a pair", "RRRRRR/GBYKMG/BYKMGB/YKMGBY/KMGBYK", 1,
       "....../GBYKMG/BYKMGB/YKMGBY/KMGBYK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGrid g = Grid(c.rows);
    const auto groups = g.MatchGroups();
    EXPECT_EQ(static_cast<int>(groups.size()), c.groups);
    // Must be asked before Remove, which takes the lines away.
    EXPECT_EQ(g.HasLine(), c.groups > 0);
    g.Remove(groups);
    EXPECT_EQ(g.Rows(), c.after);
  }
}

TEST(BoardGrid, GroupOrderFollowsFirstCellsAndCellsFollowTheSearch) {
  // Blue's first cell is in column 1, green's in column 3; yellow's line stands in column 5.
  const BoardGrid g = Grid("RRGBYY/BGYKMY/GYKMRY/YBBBRG/KMRGGG");
  const auto groups = g.MatchGroups();
  ASSERT_EQ(groups.size(), 3u);
  // The scan goes column by column from the left. Going row by row from the bottom would meet
  // green at (3,0) before blue at (1,1) and swap these two groups.
  EXPECT_EQ(groups[0].kind, PieceKind::Blue);
  EXPECT_EQ(Cells(groups[0]), "(1,1)(2,1)(3,1)");
  EXPECT_EQ(groups[1].kind, PieceKind::Green);
  // The green at (5,1) stands on the end of this line but is in no line itself, so it is left out.
  EXPECT_EQ(Cells(groups[1]), "(3,0)(4,0)(5,0)");
  EXPECT_EQ(groups[2].kind, PieceKind::Yellow);
  EXPECT_EQ(Cells(groups[2]), "(5,2)(5,3)(5,4)");

  // A T: from the stem's foot the search goes up first, then right, then left.
  const BoardGrid t = Grid("RRGBYK/BGYKMR/GYBMRB/YKBRYG/KBBBGY");
  const auto tg = t.MatchGroups();
  ASSERT_EQ(tg.size(), 1u);
  // The search runs depth first: from (1,0) right to (2,0), up the stem to (2,1) and (2,2), and
  // only then back for (3,0). A breadth-first search would list (3,0) before (2,2).
  EXPECT_EQ(Cells(tg[0]), "(1,0)(2,0)(2,1)(2,2)(3,0)");
  EXPECT_EQ(Cells(t.GroupAt({2, 2}, PieceKind::Blue)), "(2,2)(2,1)(2,0)(3,0)(1,0)");
  EXPECT_TRUE(t.GroupAt({2, 2}, PieceKind::Red).cells.empty());
  EXPECT_TRUE(t.GroupAt({0, 0}, PieceKind::Black).cells.empty());  // black, but in no line
}

TEST(BoardGrid, RunsAndLinesAtTheEdges) {
  const BoardGrid g = Grid("RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY");
  EXPECT_EQ(g.SameKindRun(PieceKind::Green, {0, 0}, {-1, 0}), 0);  // off the board
  // The start cell is not counted: right of (0,0) the greens at (1,0) and (2,0) make 2.
  EXPECT_EQ(g.SameKindRun(PieceKind::Green, {0, 0}, {1, 0}), 2);
  EXPECT_EQ(g.SameKindRun(PieceKind::Green, {0, 0}, {0, -1}), 0);
  EXPECT_EQ(g.SameKindRun(PieceKind::Red, {1, 4}, {-1, 0}), 1);
  // InLine adds the cell itself to its runs: one plus the two greens on its left makes three.
  EXPECT_TRUE(g.InLine({2, 0}));
  EXPECT_FALSE(g.InLine({3, 0}));
  EXPECT_TRUE(g.InLine({3, 0}, PieceKind::Green));  // as if a green stood there
  EXPECT_FALSE(g.InLine({6, 0}, PieceKind::Green));
  EXPECT_EQ(g.At({6, 0}), std::nullopt);
  EXPECT_EQ(g.At({-1, 0}), std::nullopt);
}

TEST(BoardGrid, FallsCloseUpEachColumnInOrderAndLeaveTheTopEmpty) {
  BoardGrid g(3, 4);
  // Column 0: pieces at rows 1 and 3; column 1 full; column 2: one piece at the top.
  g.Set({0, 1}, PieceKind::Red);
  g.Set({0, 3}, PieceKind::Blue);
  for (int y = 0; y < 4; ++y) g.Set({1, y}, PieceKind::Green);
  g.Set({2, 3}, PieceKind::Yellow);
  EXPECT_EQ(g.PieceAbove({0, 0}), (GridPos{0, 1}));
  EXPECT_EQ(g.PieceAbove({0, 3}), std::nullopt);
  const auto falls = g.FallDown();
  ASSERT_EQ(falls.size(), 3u);
  EXPECT_EQ(falls[0].from, (GridPos{0, 1}));
  EXPECT_EQ(falls[0].to, (GridPos{0, 0}));
  // The blue drops two rows, to row 1, because the red has already taken row 0. The full column 1
  // adds no entry, so column 2 comes next.
  EXPECT_EQ(falls[1].from, (GridPos{0, 3}));
  EXPECT_EQ(falls[1].to, (GridPos{0, 1}));
  EXPECT_EQ(falls[2].from, (GridPos{2, 3}));
  EXPECT_EQ(falls[2].to, (GridPos{2, 0}));
  EXPECT_EQ(g.Rows(), ".G./.G./BG./RGY");
  // The first call moved the pieces in the grid itself, so a second one finds nothing to close up.
  EXPECT_TRUE(g.FallDown().empty());
}

TEST(BoardGrid, CascadeCountsTheLinesThatFallsMake) {
  struct Case {
    const char* name;
    const char* rows;
    int combos;
    int passes;
    const char* settled;
  };
  // No new pieces come in, so the settled text keeps its empty cells. In "falls make a line"
  // column 0 reads G B G G R from the bottom; without the blue it is G G G R, the second pass's
  // line. Combos count groups, not passes: five rows of two lines give 10 in one pass.
  const Case cases[] = {
      {"none", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", 0, 0, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY"},
      {"one pass", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY", 1, 1, "...BYK/RRGKMR/BGYMRB/GYKRBG/YKMBKY"},
      // Taking the blue line lets column 0 close up into three greens.
      {"falls make a line", "RRGBYK/GKYMRB/GYKBMR/BBBRYG/GMRKGY", 2, 2, "...BYK/.RGMRB/.KYBMR/.YKRYG/RMRKGY"},
      {"every row two lines", "RRRGGG/BBBYYY/KKKMMM/RRRGGG/BBBYYY", 10, 1,
       "....../....../....../....../......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardGrid g = Grid(c.rows);
    // Counts without settling g: the Cascade call below still finds the same lines on the same
    // grid.
    EXPECT_EQ(g.CascadeCombos(), c.combos);
    const auto result = g.Cascade();
    EXPECT_EQ(result.combos(), c.combos);
    EXPECT_EQ(static_cast<int>(result.passes.size()), c.passes);
    EXPECT_EQ(g.Rows(), c.settled);
    EXPECT_FALSE(g.HasLine());
  }
}

TEST(BoardGrid, ComboLimitAndRows) {
  EXPECT_EQ(Grid("RBGYKM/BGYKMR/GYKMRB/YKMRBG/KMRBGY").ComboLimit(), 6);  // five of each kind
  EXPECT_EQ(Grid("RRRGGG/BBBYYY/KKKMMM/RRRGGG/BBBYYY").ComboLimit(), 10);
  // Each kind gives its count divided by three, rounded down: 29 reds give 9 and the lone blue
  // gives 0, so the limit is 9 although the board has 30 pieces.
  EXPECT_EQ(Grid("RRRRRR/RRRRRR/RRRRRR/RRRRRR/RRRRRB").ComboLimit(), 9);
  BoardGrid holes(6, 5);
  holes.Set({0, 0}, PieceKind::Red);
  holes.Set({1, 0}, PieceKind::Red);
  EXPECT_EQ(holes.ComboLimit(), 0);
  EXPECT_FALSE(holes.Full());
  EXPECT_EQ(holes.Rows(), "....../....../....../....../RR....");

  std::string error;
  EXPECT_FALSE(BoardGrid::FromRows("RRGBYK/BGYKMR", error));
  EXPECT_NE(error.find("found 2"), std::string::npos) << error;
  EXPECT_FALSE(BoardGrid::FromRows("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGx", error));
  EXPECT_NE(error.find("'x'"), std::string::npos) << error;
  const BoardGrid g = Grid("RBGYKM/RBGYKM/RBGYKM/RBGYKM/MKYGBR");
  // The last row of the text is y = 0, so the bottom left cell is its M, and the first row's R is
  // at y = 4.
  EXPECT_EQ(g.At({0, 0}), PieceKind::Magenta);
  EXPECT_EQ(g.At({0, 4}), PieceKind::Red);
  EXPECT_EQ(g.Rows(), "RBGYKM/RBGYKM/RBGYKM/RBGYKM/MKYGBR");
}

}  // namespace
