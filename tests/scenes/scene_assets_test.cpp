// A scene has every picture and sound it needs from its start made when it is built, before its first
// frame (a battle: its own enemy, the pieces for its first fill, the effects, the interface's
// sounds), and nothing it does not need (the other enemies); a whole battle then makes nothing in
// the middle of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>

#include "battle/game_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/store_temp_dir.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

class SceneAssets : public ::testing::Test {
 protected:
  storetest::TempDir data;
};

TEST_F(SceneAssets, BuiltSceneHasWhatItNeedsFromItsStartAndNotTheOtherEnemies) {
  struct Case {
    const char* scene;
    int quest;
    std::vector<std::string> made, notMade;
  };
  const std::vector<Case> cases = {
      {"PlayScene",
       3,
       {"enemy_3", "se_enemy_attack_3", "piece", "piece_glow", "particle_star", "bg_battle", "player",
        "bgm_3", "se_combo", "se_button", "se_pick", "se_drop"},
       {"enemy_1", "enemy_5", "se_enemy_attack_2"}},
      {"GameOverScene", 2, {"enemy_2", "bg_battle", "icon_share"}, {"enemy_1", "enemy_4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    auto host = gametest::MakeGame(data.path());
    QuestManager::characterNumber(host->engine()) = c.quest;
    auto& lib = host->engine().assets();
    std::atomic<int> unneeded{0};  // makings of what the scene does not need, by the game or ahead of it
    for (const auto& n : c.notMade) {
      if (lib.HasSprite(n)) lib.RegisterSprite(n, [&unneeded] { return ++unneeded, eng::Sprite{}; });
      if (lib.HasClip(n)) lib.RegisterClip(n, [&unneeded] { return ++unneeded, eng::AudioClip{}; });
    }
    ASSERT_TRUE(host->Load(c.scene));
    for (const auto& n : c.made) EXPECT_TRUE(lib.IsPrepared(n)) << n;
    lib.WaitForWorkAhead();
    EXPECT_EQ(unneeded.load(), 0);
  }
}

// Played to its end by a bot that drags a piece along a random path each turn: every picture and
// sound the battle looks up after its first frame was made before it (a making in the middle of
// the battle holds up that frame). The change to the result screen at its end is that screen's.
TEST_F(SceneAssets, AWholeBattleLooksUpNothingItDidNotMakeBeforeItsFirstFrame) {
  auto host = gametest::MakeGame(data.path());
  QuestManager::characterNumber(host->engine()) = 1;
  auto& lib = host->engine().assets();
  ASSERT_TRUE(host->Load("PlayScene"));
  host->Step();
  std::set<std::string> made;
  for (const std::string& n : lib.Names())
    if (lib.IsPrepared(n)) made.insert(n);
  std::set<std::string> uses, late;
  lib.RecordUses(&uses);
  auto* gm = host->FindComponent<GameManager>();
  ASSERT_NE(gm, nullptr);
  auto cell = [](int x, int y) { return eng::Vec2{x * 180.0f + 90, (y + 1.5f) * 180 + 90}; };
  auto step = [&] {
    host->Step();
    if (host->SceneName() != "PlayScene") return;
    for (const std::string& n : uses)
      if (!made.count(n)) late.insert(n);
    uses.clear();
  };
  eng::Random bot(7);
  int turns = 0;
  for (int frame = 0; frame < 20000 && host->SceneName() == "PlayScene"; ++frame) {
    if (gm->currentState == GameState::Idle) {
      int x = bot.Range(0, 6), y = bot.Range(0, 5);
      host->Press(cell(x, y));
      step();
      for (int k = 0; k < 6; ++k) {
        x = std::clamp(x + bot.Range(-1, 2), 0, 5);
        y = std::clamp(y + bot.Range(-1, 2), 0, 4);
        host->Move(cell(x, y));
        step();
      }
      host->Release(cell(x, y));
      ++turns;
    }
    step();
  }
  lib.RecordUses(nullptr);
  EXPECT_NE(host->SceneName(), "PlayScene") << "the battle did not end";
  EXPECT_GT(turns, 2);
  EXPECT_TRUE(late.empty()) << ::testing::PrintToString(late);
}

}  // namespace
