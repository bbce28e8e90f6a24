// The route hint in battle: when it comes, what it draws, when it goes, and that the battle's own
// objects know nothing of it. Also the three ways of working it out beside the main loop.
#include "battle/route_hint.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/snapshot.hpp"
#include "battle/hint_solver.hpp"
#include "battle/route_hint_view.hpp"
#include "battle_fixture.hpp"
#include "platform/services/settings.hpp"
#include "platform/core/random.hpp"
#include "scenes/route_hint_layer.hpp"

namespace {

using battle_test::BattleFixture;

// One swap from ten lines: the bottom-left pair swapped back.
constexpr const char* kTenAway = "RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY";

// The start cell and every cell the route enters.
std::vector<GridPos> RouteCells(const DragRoute& r) {
  std::vector<GridPos> cells{r.start};
  for (const RouteStep s : r.moves) cells.push_back(cells.back() + StepOffset(s));
  return cells;
}

class RouteHintBattle : public BattleFixture {
 protected:
  RouteHintView* View() const { return host->FindComponent<RouteHintView>(); }
  bool Settled() const {
    if (gm->currentState != GameState::Idle) return false;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) {
        const eng::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
        const Piece* p = board->PieceAt(cell);
        if (!p) return false;
        const eng::Vec3 at = p->gameObject()->position(), home = board->GetPieceWorldPos(cell);
        if (std::abs(at.x - home.x) > 0.5f || std::abs(at.y - home.y) > 0.5f) return false;
      }
    return true;
  }
  // Steps to the frame in which the board has settled, then counts the frames until the hint shows.
  int FramesFromSettlingToHint() {
    EXPECT_TRUE(host->StepUntil([&] { return Settled(); }, 3000));
    int frames = 0;
    while (!View()->shown() && frames < 200) {
      host->Step();
      ++frames;
    }
    return frames;
  }
  // What the solver finds for the board as it is now, with the hint's bounds: those of a board
  // waited on at once, or of one known during the exchanges.
  std::vector<GridPos> SolverCells(bool ahead = false) const {
    return RouteCells(
        SolveRoute(board->CurrentGrid(), HintSolver::Options(eng::setting_keys::kHintNormal, ahead))
            .route);
  }
};

TEST_F(RouteHintBattle, AppearsSoonAfterTheBoardSettlesAlongTheSolversRouteAndGoesWhenAPieceIsPickedUp) {
  hintSetting = true;
  firstBoard = kTenAway;
  StartBattle();
  ASSERT_NE(View(), nullptr);
  EXPECT_FALSE(View()->shown());  // nothing during the opening
  EXPECT_LE(FramesFromSettlingToHint(), 30);
  const std::vector<GridPos> tenAway{{0, 0}, {0, 1}};
  EXPECT_EQ(View()->cells(), tenAway);
  EXPECT_EQ(SolverCells(), tenAway);

  // A press picks the piece up: the hint goes in that frame.
  host->Press(Cell(3, 3));
  host->Step();
  ASSERT_EQ(gm->currentState, GameState::PieceMove);
  EXPECT_FALSE(View()->shown());
  // A drag of its own, then the turn: the next board gets a hint of its own.
  host->Move(Cell(3, 2));
  host->Step();
  host->Release(Cell(3, 2));
  host->Step();
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 2000));
  EXPECT_FALSE(View()->shown());  // not while the exchanges play
  ASSERT_TRUE(StepUntilState(GameState::Idle, 600));
  // Worked out while the exchanges played: there as soon as the battle waits.
  EXPECT_LE(FramesFromSettlingToHint(), 1);
  EXPECT_EQ(View()->cells(), SolverCells(true));
  EXPECT_GE(View()->cells().size(), 2u);
}

TEST_F(RouteHintBattle, OnRandomBoardsTheDrawnCellsAreTheSolversRoute) {
  hintSetting = true;
  firstBoard = "";
  for (const std::uint64_t s : {3u, 8u}) {
    SCOPED_TRACE(s);
    seed = s;
    StartBattle();
    EXPECT_LE(FramesFromSettlingToHint(), 30);
    EXPECT_EQ(View()->cells(), SolverCells());
    // Picked up and put down where it was: the same board, the same hint at once.
    host->Press(Cell(0, 0));
    host->Step();
    EXPECT_FALSE(View()->shown());
    host->Release(Cell(0, 0));
    host->Step(2);
    EXPECT_TRUE(View()->shown());
    EXPECT_EQ(View()->cells(), SolverCells());
  }
}

// A finger traces the route once at a pace to follow, then the line stays until a piece is picked up.
TEST_F(RouteHintBattle, AFingerTracesItOnceAtFiveCellsASecondThenTheLineStaysUntilAPickUp) {
  hintSetting = true;
  firstBoard = "";
  seed = 8;
  StartBattle();
  EXPECT_LE(FramesFromSettlingToHint(), 30);
  const auto moves = static_cast<float>(View()->cells().size() - 1);
  ASSERT_GE(moves, 3);
  EXPECT_TRUE(View()->tracing());
  host->Step(18);  // it rests on the start for 0.3 s
  EXPECT_NEAR(View()->traced(), 0, 0.01f);
  host->Step(30);  // then half a second: two and a half cells
  EXPECT_NEAR(View()->traced(), 2.5f, 0.1f);
  int frames = 48;
  while (View()->tracing() && frames < 2000) {
    host->Step();
    ++frames;
  }
  // At the pace: 0.3 s on the start, a fifth of a second a cell, 0.3 s on the end.
  EXPECT_NEAR(frames / 60.0f, 0.6f + moves / RouteHintView::kCellsPerSecond, 0.05f);
  host->Step(600);
  EXPECT_TRUE(View()->shown());
  EXPECT_FALSE(View()->tracing());  // once only
  host->Press(Cell(0, 0));
  host->Step();
  EXPECT_FALSE(View()->shown());
}

// The player's length: the route is the plain one of at most that many moves.
TEST_F(RouteHintBattle, TheRouteKeepsWithinThePlayersLength) {
  hintSetting = true;
  firstBoard = "";
  seed = 8;
  for (const int length : {eng::setting_keys::kHintShort, eng::setting_keys::kHintNormal,
                           eng::setting_keys::kHintLong}) {
    SCOPED_TRACE(length);
    settings = {{"hintLength", length}};
    StartBattle();
    EXPECT_LE(FramesFromSettlingToHint(), 60);
    EXPECT_LE(View()->cells().size(), static_cast<std::size_t>(length) + 1);
    EXPECT_EQ(View()->cells(),
              RouteCells(SolveRoute(board->CurrentGrid(), HintSolver::Options(length)).route));
  }
}

// As on the desktop: the worker thread's answer is taken up at the start of a frame.
TEST_F(RouteHintBattle, FromAWorkerThreadTheSameRouteArrives) {
  battleContext.hintWork = HintWork::Thread;
  hintSetting = true;
  firstBoard = "";
  seed = 8;
  StartBattle();
  ASSERT_TRUE(host->StepUntil([&] { return Settled(); }, 3000));
  for (int i = 0; i < 5000 && !View()->shown(); ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    host->Step();
  }
  ASSERT_TRUE(View()->shown());
  EXPECT_EQ(View()->cells(), SolverCells());
}

// Off unless asked for: the battle is built as it always was. On, the battle's objects are the
// same, frame for frame; the hint is listed on its own.
TEST_F(RouteHintBattle, OffByDefaultAndWhenOnTheBattlesObjectsStayAsTheyAre) {
  std::vector<nlohmann::json> off, on;
  for (const bool hint : {false, true}) {
    hintSetting = hint;
    StartBattle();
    std::vector<nlohmann::json>& shots = hint ? on : off;
    for (int f = 0; f < 320; f += 40) {
      host->Step(40);
      shots.push_back(app::Snapshot(host->engine()));
    }
    EXPECT_EQ(host->Find(scenes::kRouteHintObject) != nullptr, hint);
  }
  for (std::size_t i = 0; i < off.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(off[i].contains("hint"));
    ASSERT_TRUE(on[i].contains("hint"));
    EXPECT_EQ(on[i]["objects"], off[i]["objects"]);
    EXPECT_EQ(on[i]["board"], off[i]["board"]);
  }
  EXPECT_EQ(on.back()["hint"]["shown"], true);
  EXPECT_EQ(on.back()["hint"]["cells"].size(), View()->cells().size());
}

TEST_F(RouteHintBattle, APracticeBattleShowsItWithTheSettingOff) {
  battleContext.practiceNext = true;
  firstBoard = kTenAway;
  StartBattle();
  ASSERT_NE(View(), nullptr);
  EXPECT_LE(FramesFromSettlingToHint(), 30);
  EXPECT_FALSE(host->engine().Context<BattleContext>().practiceNext);  // the next battle is an ordinary one
}

// The three ways give what the one-shot solver gives, and a board asked for before another is
// dropped: its answer is never handed over.
TEST(HintSolver, EveryWayGivesTheOneShotAnswerForTheLastBoardAsked) {
  eng::Random rng(5);
  auto randomGrid = [&rng] {
    BoardGrid g(6, 5);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y) g.Set({x, y}, static_cast<PieceKind>(rng.Range(0, kPieceKindCount)));
    return g;
  };
  for (const HintWork work : {HintWork::Frames, HintWork::Slices, HintWork::Thread}) {
    SCOPED_TRACE(static_cast<int>(work));
    HintSolver solver(work);
    const BoardGrid first = randomGrid(), second = randomGrid();
    solver.Ask(first, HintSolver::Options(eng::setting_keys::kHintNormal));
    (void)solver.Take();  // a frame's work on the first board, then the board changes
    solver.Ask(second, HintSolver::Options(eng::setting_keys::kHintNormal));
    std::optional<HintSolver::Answer> answer;
    int frames = 0;
    while (!answer && frames < 5000) {
      answer = solver.Take();
      ++frames;
      if (!answer && work == HintWork::Thread) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->grid, second);
    const RouteSolution whole = SolveRoute(second, HintSolver::Options(eng::setting_keys::kHintNormal));
    EXPECT_EQ(answer->solution.route, whole.route);
    EXPECT_EQ(answer->solution.combos, whole.combos);
    if (work == HintWork::Frames) {  // by states, not by the clock: in time on every run
      EXPECT_LE(frames, HintSolver::kMostStates / HintSolver::kStatesPerFrame + 1);
    }
    EXPECT_FALSE(solver.Take());  // handed over once
    EXPECT_FALSE(solver.asked());
    // Dropped: nothing comes.
    solver.Ask(first, HintSolver::Options(eng::setting_keys::kHintNormal));
    solver.Drop();
    EXPECT_FALSE(solver.Take());
  }
}

}  // namespace
