// A scene has every picture and sound it needs from its start made when it is built, before its first
// frame (a battle: its own enemy, the pieces for its first fill, the effects), and nothing it does
// not need (the other enemies).
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/store_temp_dir.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

class SceneAssets : public ::testing::Test {
 protected:
  void TearDown() override { QuestManager::characterNumber = 0; }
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
        "bgm_3", "se_combo"},
       {"enemy_1", "enemy_5", "se_enemy_attack_2"}},
      {"GameOverScene", 2, {"enemy_2", "bg_battle", "icon_share"}, {"enemy_1", "enemy_4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    QuestManager::characterNumber = c.quest;
    auto host = gametest::MakeGame(data.path());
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

}  // namespace
