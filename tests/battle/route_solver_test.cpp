// The route solver: known answers, the limit, replaying the route it gives, and drags as data.
#include "battle/route_solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "grid_rows.hpp"
#include "platform/core/random.hpp"

namespace {

using gridtest::Grid;

// Pieces only where the string says, bottom row first, '.' for an empty cell.
BoardGrid Sparse(const char* bottomRow) {
  BoardGrid g(6, 5);
  for (int x = 0; x < 6 && bottomRow[x]; ++x) {
    const char c = bottomRow[x];
    const char* letters = "RBGYKM";
    for (int k = 0; k < 6; ++k)
      if (letters[k] == c) g.Set({x, 0}, static_cast<PieceKind>(k));
  }
  return g;
}

BoardGrid Small() {
  // A 3 x 2 board: R B R with a red above the blue.
  BoardGrid g(3, 2);
  g.Set({0, 0}, PieceKind::Red);
  g.Set({1, 0}, PieceKind::Blue);
  g.Set({2, 0}, PieceKind::Red);
  g.Set({1, 1}, PieceKind::Red);
  return g;
}

TEST(RouteSolver, KnownAnswers) {
  struct Case {
    const char* name;
    BoardGrid grid;
    GridPos start;
    const char* moves;
    int combos;
    int limit;
  };
  const Case cases[] = {
      // Ten lines already: a release needs a swap, and the first that changes nothing is taken.
      {"at its limit", Grid("RRRGGG/BBBYYY/KKKMMM/RRRGGG/BBBYYY"), {0, 0}, "R", 10, 10},
      // The same board with the two bottom-left pieces swapped: swapping them back is the answer.
      {"one swap from ten", Grid("RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY"), {0, 0}, "U", 10, 10},
      {"one move on a sparse board", Sparse("RRBR"), {2, 0}, "R", 1, 1},
      // No kind has three pieces: nothing to do, no route.
      {"limit zero", Sparse("RRBBGG"), {0, 0}, "", 0, 0},
      {"no pieces", BoardGrid(6, 5), {0, 0}, "", 0, 0},
      // Three reds that empty cells keep apart: the finger cannot cross an empty cell.
      {"cut off", Sparse("RR.R"), {0, 0}, "", 0, 1},
      {"another size", Small(), {1, 0}, "U", 1, 1},
      {"too wide for the solver", BoardGrid(9, 5), {0, 0}, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RouteSolution s = SolveRoute(c.grid);
    EXPECT_EQ(s.route.start, c.start);
    EXPECT_EQ(RouteLetters(s.route), c.moves);
    EXPECT_EQ(s.combos, c.combos);
    EXPECT_EQ(s.limit, c.limit);
  }
}

// Random boards: the route stays on the board and within the moves allowed, replaying it gives the
// combos the solver reports, and the same board gives the same route again.
TEST(RouteSolver, RoutesReplayToTheirCombosWithinTheMovesAllowed) {
  eng::Random rng(77);
  int atLimit = 0;
  for (int n = 0; n < 30; ++n) {
    BoardGrid g(6, 5);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) g.Set({x, y}, static_cast<PieceKind>(rng.Range(0, kPieceKindCount)));
    RouteSolverOptions options;
    options.maxMoves = n % 3 == 0 ? 8 : RouteSolverOptions::kMostMoves;
    const RouteSolution s = SolveRoute(g, options);
    SCOPED_TRACE(g.Rows() + " " + RouteLetters(s.route));
    EXPECT_EQ(s.limit, g.ComboLimit());
    EXPECT_LE(static_cast<int>(s.route.moves.size()), options.maxMoves);
    EXPECT_GE(s.route.moves.size(), 1u);
    EXPECT_LE(s.combos, s.limit);
    const auto played = PlayRoute(g, s.route);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->combos(), s.combos);
    if (options.maxMoves == RouteSolverOptions::kMostMoves) atLimit += s.combos == s.limit;
    if (n < 5) {
      const RouteSolution again = SolveRoute(g, options);
      EXPECT_EQ(again.route, s.route);
    }
  }
  EXPECT_GE(atLimit, 18);  // of 20: the limit is the rule on random boards, not the exception
}

TEST(RouteSolver, AnswersWithTheBestSoFarWhenItsStatesRunOut) {
  const BoardGrid g = Grid("BKRBBK/YMMMMK/BGGMMM/YYGYMM/BGRRYY");
  RouteSolverOptions options;
  options.maxStates = 500;
  const RouteSolution s = SolveRoute(g, options);
  EXPECT_EQ(s.statesVisited, 500);
  EXPECT_GT(s.combos, 0);
  const auto played = PlayRoute(g, s.route);
  ASSERT_TRUE(played);
  EXPECT_EQ(played->combos(), s.combos);
  EXPECT_LT(s.combos, SolveRoute(g).combos);  // this board needs a longer search for its limit
}

// Stepped a little at a time (a frame's slice, a thread's chunk), the search finds what the
// one-shot solver finds: the same route, combos and states looked at, whatever the step size.
TEST(RouteSolver, SteppedSearchFindsWhatTheOneShotSolverFinds) {
  eng::Random rng(91);
  for (int n = 0; n < 6; ++n) {
    BoardGrid g(6, 5);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) g.Set({x, y}, static_cast<PieceKind>(rng.Range(0, kPieceKindCount)));
    RouteSolverOptions options;
    if (n % 2) options.maxStates = 20000;  // also when the bound ends it
    const RouteSolution whole = SolveRoute(g, options);
    for (const std::int64_t step : {std::int64_t{1}, std::int64_t{97}, std::int64_t{5000}}) {
      SCOPED_TRACE(g.Rows() + " step " + std::to_string(step));
      RouteSearch search(g, options);
      int calls = 0;
      while (!search.Step(step)) ++calls;
      EXPECT_TRUE(search.done());
      EXPECT_EQ(search.solution().route, whole.route);
      EXPECT_EQ(search.solution().combos, whole.combos);
      EXPECT_EQ(search.solution().statesVisited, whole.statesVisited);
      // A step stops near its budget: a beam state makes at most three.
      EXPECT_GE(calls, whole.statesVisited / (step + 3));
    }
  }
  // A board with nothing to do is over at once.
  RouteSearch none(BoardGrid(6, 5));
  EXPECT_TRUE(none.done());
  EXPECT_TRUE(none.Step(1));
}

// What a plain route is judged by, best first: the most groups, then the fewest turns, the fewest
// cells passed twice, the fewest moves.
struct Figures {
  int combos = 0;
  int turns = 0;
  int crossed = 0;
  int moves = 0;
  bool Beats(const Figures& o) const {
    if (combos != o.combos) return combos > o.combos;
    return combos > 0 && std::tie(turns, crossed, moves) < std::tie(o.turns, o.crossed, o.moves);
  }
  friend bool operator==(const Figures&, const Figures&) = default;
};

// Every route of up to maxMoves moves, each played on the grid by the board's own rules. Going
// straight back is left out: it undoes the swap before, so the route without the two moves leaves
// the same board with no more turns, cells passed twice or moves (and a route of only those two
// leaves the board as it was, which one swap of like neighbours does too when it has a line).
Figures BestOfEveryRoute(BoardGrid g, int maxMoves) {
  Figures best;
  std::vector<GridPos> passed;
  const GridPos offsets[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  std::function<void(GridPos, int, int, int, int)> walk = [&](GridPos held, int last, int turns, int crossed,
                                                              int combos) {
    const int moves = static_cast<int>(passed.size()) - 1;
    if (moves > 0) {
      const Figures f{combos, turns, crossed, moves};
      if (f.Beats(best)) best = f;
    }
    if (moves == maxMoves) return;
    for (int d = 0; d < 4; ++d) {
      if (last >= 0 && d == (last ^ 1)) continue;
      const GridPos next = held + offsets[d];
      if (!g.Contains(next) || !g.At(next)) continue;
      const bool again = std::find(passed.begin(), passed.end(), next) != passed.end();
      const bool counted = again && std::count(passed.begin(), passed.end(), next) >= 2;
      const bool changes = g.At(next) != g.At(held);
      g.Swap(held, next);
      passed.push_back(next);
      walk(next, d, turns + (last >= 0 && d != last), crossed + (again && !counted),
           changes ? g.CascadeCombos() : combos);
      passed.pop_back();
      g.Swap(held, next);
    }
  };
  for (int x = 0; x < g.width(); ++x)
    for (int y = 0; y < g.height(); ++y)
      if (g.At({x, y})) {
        passed = {{x, y}};
        walk({x, y}, -1, 0, 0, g.CascadeCombos());
      }
  return best;
}

// Up to ten moves the plain route is the best of every route, on random boards and on boards
// with holes and lines; the route reported replays to its figures.
TEST(RouteSolver, PlainRoutesUpToTenMovesAreTheBestOfEveryRoute) {
  eng::Random rng(2027);
  std::vector<BoardGrid> boards;
  for (int n = 0; n < 5; ++n) {
    BoardGrid g(6, 5);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) g.Set({x, y}, static_cast<PieceKind>(rng.Range(0, kPieceKindCount)));
    boards.push_back(g);
  }
  boards.push_back(Grid("BKRBBK/YMMMMK/BGGMMM/YYGYMM/BGRRYY"));  // lines already
  boards.push_back(Grid("RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY"));  // one swap from its limit
  boards.push_back(Sparse("RR.RBB"));
  for (const int maxMoves : {3, RouteSolverOptions::kExactMoves}) {
    for (const BoardGrid& g : boards) {
      SCOPED_TRACE(g.Rows() + " up to " + std::to_string(maxMoves));
      RouteSolverOptions options;
      options.plain = true;
      options.maxMoves = maxMoves;
      const RouteSolution s = SolveRoute(g, options);
      const Figures found{s.combos, s.turns, s.crossed, static_cast<int>(s.route.moves.size())};
      EXPECT_EQ(found, BestOfEveryRoute(g, maxMoves)) << RouteLetters(s.route);
      EXPECT_EQ(s.turns, RouteTurns(s.route));
      EXPECT_EQ(s.crossed, RouteCrossings(s.route));
      const auto played = PlayRoute(g, s.route);
      ASSERT_TRUE(played);
      EXPECT_EQ(played->combos(), s.combos);
    }
  }
}

TEST(DragRoute, CarriesTheHeldPieceAndStopsAtTheEdgeOrAnEmptyCell) {
  BoardGrid g = Grid("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY");
  DragRoute r{{0, 0}, {RouteStep::Right, RouteStep::Right, RouteStep::Up}};
  ASSERT_TRUE(ApplyRoute(g, r));
  // The held K went right twice and up once; the pieces it entered moved back along its way.
  EXPECT_EQ(g.Rows(), "RRGBYK/BGYKMR/GYKMRB/YKKRBG/MRMBGY");
  EXPECT_EQ(RouteLetters(r), "RRU");

  const BoardGrid before = g;
  EXPECT_FALSE(ApplyRoute(g, DragRoute{{0, 0}, {RouteStep::Left}}));
  EXPECT_FALSE(ApplyRoute(g, DragRoute{{0, 5}, {}}));
  EXPECT_FALSE(PlayRoute(g, DragRoute{{5, 4}, {RouteStep::Down, RouteStep::Right}}));
  EXPECT_EQ(g, before);
  BoardGrid holes = Sparse("RR.R");
  EXPECT_FALSE(ApplyRoute(holes, DragRoute{{1, 0}, {RouteStep::Right}}));

  // No move, no swap, no cascade, even on a board full of lines.
  const auto none = PlayRoute(Grid("RRRGGG/BBBYYY/KKKMMM/RRRGGG/BBBYYY"), DragRoute{{0, 0}, {}});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->combos(), 0);

  for (const char c : std::string("UDLR")) EXPECT_EQ(StepLetter(*StepFromLetter(c)), c);

  // Turns and cells passed twice: around a square and one step on passes the start again.
  const DragRoute square{{0, 0},
                         {RouteStep::Up, RouteStep::Right, RouteStep::Down, RouteStep::Left, RouteStep::Up}};
  EXPECT_EQ(RouteTurns(square), 4);
  EXPECT_EQ(RouteCrossings(square), 2);
  EXPECT_EQ(RouteTurns(DragRoute{{0, 0}, {RouteStep::Right, RouteStep::Right}}), 0);
  EXPECT_FALSE(StepFromLetter('X'));
}

}  // namespace
