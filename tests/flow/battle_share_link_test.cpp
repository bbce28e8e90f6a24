// The link that a share after a battle carries: the best move of the battle on its board, handed
// over as the share's link beside the promotional text, which stays as configured.
#include "flow/battle_share_link.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/battle_context.hpp"
#include "battle/battle_recorder.hpp"
#include "battle/route_solver.hpp"
#include "flow/share_manager.hpp"
#include "platform/services/sim_share_facility.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

constexpr const char* kRows = "GBYKMG/BYKMGB/YKMGBY/KMGBYK/RBRRYM";

RecordedMove Move(const char* rows, GridPos start, std::vector<GridPos> cells) {
  RecordedMove m;
  std::string why;
  m.board = *BoardGrid::FromRows(rows, why);
  m.start = start;
  std::uint64_t f = 10;
  for (GridPos c : cells) m.entered.push_back({c, f++});
  return m;
}

TEST(BattleShareLink, TheBestRecordedMoveGoesOnItsOwnBoardAndTheEarlierOfTwoAsGood) {
  BattleRecord b;
  EXPECT_EQ(battle_share_link::Of(b), "") << "no move, no link";
  b.moves.push_back(Move("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", {0, 0}, {{1, 0}}));  // nothing lines up
  b.moves.push_back(Move(kRows, {1, 0}, {{0, 0}}));                                 // three reds
  b.moves.push_back(Move(kRows, {1, 0}, {{0, 0}, {0, 1}, {0, 0}}));                 // the same, later
  const std::string link = battle_share_link::Of(b, "https://example.com/play/");
  EXPECT_EQ(link, "https://example.com/play/?board=GBYKMGBYKMGBYKMGBYKMGBYKRBRRYM&route=10L");
  // The default address is the links' own setting.
  EXPECT_EQ(battle_share_link::Of(b).rfind(std::string(links::kBoardLinkAddress) + "?board=", 0), 0u);
}

TEST(BattleShareLink, ADragThatSkippedCellsIsSharedAsTheSolversRouteOnItsBoard) {
  BattleRecord b;
  b.moves.push_back(Move(kRows, {0, 0}, {{2, 1}, {1, 0}}));  // a fast finger: (0,0) to (2,1) at once
  const auto link = battle_share_link::BestMove(b);
  ASSERT_TRUE(link && link->route);
  std::string why;
  const BoardGrid grid = *BoardGrid::FromRows(kRows, why);
  EXPECT_EQ(*link->route, SolveRoute(grid, {}).route);
  EXPECT_GE(PlayRoute(grid, *link->route)->combos(), b.moves[0].Combos());
}

class ShareAfterBattle : public ::testing::Test {
 protected:
  void TearDown() override { host.reset(); }
  // Presses the share button of the scene in a fresh game and waits for what it hands over.
  // The game's last battle is `last`.
  eng::ShareFacility::Handed Share(const std::string& scene, std::optional<BattleRecord> last = {}) {
    host.reset();
    host = gametest::MakeGame(data.path());
    host->engine().Context<BattleContext>().lastBattle = std::move(last);
    sv = eng::InstallSimulatedServices(host->engine(), {});
    EXPECT_TRUE(host->Load(scene));
    host->Step(2);
    host->engine().share()->TakeHandedOver();
    EXPECT_TRUE(host->Click("ShareButton"));
    std::vector<eng::ShareFacility::Handed> handed;
    host->StepUntil(
        [&] {
          for (auto& h : host->engine().share()->TakeHandedOver()) handed.push_back(h);
          return !handed.empty();
        },
        180);
    EXPECT_EQ(handed.size(), 1u) << scene;
    return handed.empty() ? eng::ShareFacility::Handed{} : handed[0];
  }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
  eng::SimulatedServices sv;
};

TEST_F(ShareAfterBattle, BothResultScreensHandTheBestMovesLinkBesideTheUnchangedText) {
  const ShareManager fresh;
  const std::string text = fresh.comment + fresh.androidURL;
  BattleRecord b;
  b.moves.push_back(Move(kRows, {1, 0}, {{0, 0}}));
  for (const char* scene : {"ClearScene", "GameOverScene"}) {
    const auto h = Share(scene, b);
    EXPECT_EQ(h.text, text) << scene;
    EXPECT_EQ(h.url, battle_share_link::Of(b)) << scene;
    // The sheet shows, and copies, the link on a line after the text.
    EXPECT_EQ(sv.share->sheet().content().text, text + "\n" + h.url) << scene;
  }
  EXPECT_EQ(Share("ClearScene").url, "") << "before any battle there is nothing to link";
}

}  // namespace
