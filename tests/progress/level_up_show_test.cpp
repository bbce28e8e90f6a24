// The result screen's level-up show: once for every level the bar gains, in the very frame of the
// bar's level-up, with the new level and title; never when no level is gained.
#include "progress/level_up_show.hpp"

#include <gtest/gtest.h>

#include "platform/core/scene_object.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/level_up_controller.hpp"
#include "quest/content_fixture.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/clear_scene.hpp"
#include "scenes/game_fixture.hpp"

namespace {

struct LevelUpShowTest : ::testing::Test {
  contenttest::ContentDir content;
  storetest::TempDir data;
  eng::TestHost host{content.Options()};

  void SetUp() override {
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log(), data.path()));
    host.engine().scenes().Register("ClearScene", {scenes::BuildClearScene, {}});
  }
};

TEST_F(LevelUpShowTest, ShowsOncePerLevelGainedInTheFrameOfEachLevelUp) {
  struct Case {
    int level, exp, quest;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {1, 0, 5, {2, 3}},  // two level-ups on the way to 250 / 300
      {2, 120, 2, {3}},
      {10, 1000, 1, {11}},  // a full bar from last time: the first frame
      {5, 100, 1, {}},      // short of the maximum: nothing to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " exp " << c.exp << " quest " << c.quest);
    host.engine().progress().SetInt("expLevel", c.level);
    host.engine().progress().SetInt("nowExp", c.exp);
    host.engine().progress().Flush();
    QuestManager::characterNumber(host.engine()) = c.quest;
    ASSERT_TRUE(host.Load("ClearScene"));
    auto* panel = host.FindComponent<LevelUpController>();
    auto* show = host.FindComponent<LevelUpShow>();
    ASSERT_TRUE(panel && show);
    eng::SceneObject* banner = host.scene()->FindIncludingInactive("LevelUpBanner");
    ASSERT_NE(banner, nullptr);
    int level = c.level;
    for (int f = 0; f < 200; ++f) {
      host.Step();
      const bool levelled = panel->expLevel != level;
      level = panel->expLevel;
      // In step: the show grows exactly in the frames in which the bar levels up.
      EXPECT_EQ(show->levelsShown().empty() ? c.level : show->levelsShown().back(), level) << "frame " << f;
      if (levelled) {
        EXPECT_TRUE(banner->activeInHierarchy());
        EXPECT_EQ(host.scene()->FindIncludingInactive("LevelUpTitle")->GetComponent<eng::TextLabel>()->text,
                  "レベルアップ！");
        EXPECT_EQ(host.scene()->FindIncludingInactive("LevelUpLevel")->GetComponent<eng::TextLabel>()->text,
                  "Lv." + std::to_string(level) + "　" + panel->playerData.name);
      }
    }
    EXPECT_EQ(show->levelsShown(), c.shown);
    EXPECT_FALSE(banner->activeInHierarchy());  // over after its time
  }
}

TEST(LevelUpShowLook, PopsInLargeSettlesAndFadesAtTheEnd) {
  EXPECT_LT(LevelUpShow::LookAt(0, 1.8f).scale, 1);
  EXPECT_GT(LevelUpShow::LookAt(0.12f, 1.8f).scale, 1);
  EXPECT_EQ(LevelUpShow::LookAt(1.0f, 1.8f).scale, 1);
  EXPECT_EQ(LevelUpShow::LookAt(1.0f, 1.8f).opacity, 1);
  EXPECT_LT(LevelUpShow::LookAt(1.7f, 1.8f).opacity, 1);
  EXPECT_EQ(LevelUpShow::LookAt(1.8f, 1.8f).opacity, 0);
}

TEST(LevelUpShowInTheGame, EachShowComesWithTheLevelUpFanfareInItsFrameAndNoOtherSound) {
  storetest::TempDir data;
  auto host = gametest::MakeGame(data.path());
  host->engine().progress().SetInt("expLevel", 1);
  host->engine().progress().SetInt("nowExp", 0);
  QuestManager::characterNumber(host->engine()) = 5;  // two level-ups
  ASSERT_TRUE(host->Load("ClearScene"));
  auto* show = host->FindComponent<LevelUpShow>();
  std::vector<int> fanfares, shows;
  std::size_t before = 0;
  for (int f = 0; f < 120; ++f) {
    host->Step();
    for (const std::string& s : host->probe().TakeSoundsPlayed()) {
      if (s == "se_levelup") fanfares.push_back(f);
      EXPECT_TRUE(s == "se_levelup" || s == "se_exp_tick" || s == "bgm_title") << s;
    }
    if (show->levelsShown().size() != before) shows.push_back(f);
    before = show->levelsShown().size();
  }
  EXPECT_EQ(shows.size(), 2u);
  EXPECT_EQ(fanfares, shows);
}

}  // namespace
