// The battle scene's board and the plain grid agree on seeded random boards: the groups each
// deletion pass takes and their order, the cells left empty, and every fall and new piece of the
// refill, through whole cascades.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/board_grid.hpp"
#include "battle_fixture.hpp"

namespace {

using battle_test::BattleFixture;

constexpr int kShards = 4;
// 20,000 boards in all; unoptimised and instrumented a board costs some fifty times as much, so
// the sanitizers' run, which is there for memory faults, takes a fifth of them.
#ifdef __SANITIZE_ADDRESS__
constexpr int kBoardsPerShard = 1000;
#else
constexpr int kBoardsPerShard = 5000;
#endif

std::string CellsText(std::vector<GridPos> cells) {
  std::sort(cells.begin(), cells.end(),
            [](GridPos a, GridPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  std::string s;
  for (const GridPos p : cells) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// One entry of a refill's batch: a piece falling from a cell, or a new one (from.x < 0).
struct RefillMove {
  GridPos from{-1, -1};
  GridPos to;
  friend bool operator==(const RefillMove&, const RefillMove&) = default;
};

class BoardGridAgreement : public BattleFixture, public ::testing::WithParamInterface<int> {
 protected:
  GridPos CellOfPosition(eng::Vec3 p) const {
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y)
        if (board->GetPieceWorldPos({float(x), float(y)}) == p) return {x, y};
    ADD_FAILURE() << "no cell at " << p.x << "," << p.y;
    return {-1, -1};
  }
  BoardGrid GridNow() const {
    BoardGrid g(6, 5);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y)
        if (const auto c = board->CellAt(x, y); c && !c->deleteFlag) g.Set({x, y}, c->kind);
    return g;
  }
  // Cells whose pieces the deletion has marked since the last call.
  std::vector<GridPos> NewlyTaken(std::vector<std::vector<bool>>& seen) const {
    std::vector<GridPos> cells;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) {
        const auto c = board->CellAt(x, y);
        if (c && c->deleteFlag && !seen[std::size_t(x)][std::size_t(y)]) {
          seen[std::size_t(x)][std::size_t(y)] = true;
          cells.push_back({x, y});
        }
      }
    return cells;
  }

  // Runs one deletion pass on the board and checks it against the grid's groups.
  void CheckDeletion(const BoardGrid& before) {
    const std::vector<MatchGroup> expected = before.MatchGroups();
    std::vector<std::vector<bool>> seen(6, std::vector<bool>(5, false));
    std::vector<std::string> taken;
    bool done = false;
    board->StartSequence(board->DeleteMatchPiece([&] { done = true; }));
    for (int frames = 0; frames < 40; ++frames) {
      if (auto cells = NewlyTaken(seen); !cells.empty()) taken.push_back(CellsText(cells));
      EXPECT_EQ(board->CurrentGrid(), GridNow());  // taken pieces are out of play at once
      if (done) break;
      host->Step();
    }
    ASSERT_TRUE(done);
    std::vector<std::string> want;
    for (const MatchGroup& g : expected) want.push_back(CellsText(g.cells));
    ASSERT_EQ(taken, want) << before.Rows();
    BoardGrid after = before;
    after.Remove(expected);
    ASSERT_EQ(GridNow(), after) << before.Rows();
  }

  // Runs one refill and checks its falls and new pieces, in the batch's order, against the grid's.
  void CheckRefill(const BoardGrid& before) {
    std::map<const eng::SceneObject*, GridPos> cellOf;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y)
        if (Piece* p = board->PieceAt({float(x), float(y)}); p && !p->deleteFlag)
          cellOf[p->gameObject()] = {x, y};
    bool done = false;
    board->StartSequence(board->FillPiece([&] { done = true; }));
    std::vector<RefillMove> got;
    for (const AnimData& a : board->fillPieceAnim) {
      const auto it = cellOf.find(a.targetObject.raw());
      got.push_back({it == cellOf.end() ? GridPos{-1, -1} : it->second, CellOfPosition(a.targetPosition)});
    }
    BoardGrid settled = before;
    const std::vector<PieceFall> falls = settled.FallDown();
    std::vector<RefillMove> want;
    std::size_t next = 0;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) {
        if (next < falls.size() && falls[next].to == GridPos{x, y})
          want.push_back({falls[next++].from, {x, y}});
        else if (!settled.At({x, y}))
          want.push_back({{-1, -1}, {x, y}});
      }
    ASSERT_EQ(next, falls.size());
    ASSERT_EQ(got, want) << before.Rows();
    ASSERT_TRUE(host->StepUntil([&] { return done; }, 10));
  }
};

TEST_P(BoardGridAgreement, GroupsRemovedCellsAndFallsOnRandomBoards) {
  StartBattleAndPlay();
  // Long frames: each group of a pass is taken in a frame of its own, a refill takes two.
  host->SetFrameSeconds(0.5);
  eng::Random kinds(1000 + static_cast<std::uint64_t>(GetParam()));
  int groups = 0;
  int cascades = 0;
  for (int n = 0; n < kBoardsPerShard; ++n) {
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y)
        board->PieceAt({float(x), float(y)})
            ->SetKind(static_cast<PieceKind>(kinds.Range(0, kPieceKindCount)));
    for (int pass = 0; pass < 30; ++pass) {
      const BoardGrid g = GridNow();
      ASSERT_TRUE(g.Full());
      ASSERT_EQ(board->HasMatch(), g.HasLine()) << g.Rows();
      if (!g.HasLine()) break;
      groups += static_cast<int>(g.MatchGroups().size());
      cascades += pass > 0;
      ASSERT_NO_FATAL_FAILURE(CheckDeletion(g));
      ASSERT_NO_FATAL_FAILURE(CheckRefill(GridNow()));
    }
  }
  // The boards did exercise the rules: most random boards hold lines, and refills make more.
  EXPECT_GT(groups, kBoardsPerShard);
  EXPECT_GT(cascades, kBoardsPerShard / 10);
}

INSTANTIATE_TEST_SUITE_P(Shards, BoardGridAgreement, ::testing::Range(0, kShards));

}  // namespace
