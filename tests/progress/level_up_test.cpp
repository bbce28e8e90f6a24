// The result screen's experience panel: the stored outcome, the bar's count with its level-ups,
// and the doubling reward.
#include <gtest/gtest.h>

#include "platform/hosts/test/test_host.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/level_up_controller.hpp"
#include "quest/content_fixture.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/clear_scene.hpp"

namespace {

struct ResultScreen : ::testing::Test {
  contenttest::ContentDir content;
  storetest::TempDir data;
  eng::TestHost host{content.Options()};
  LevelUpController* panel = nullptr;

  void SetUp() override {
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log(), data.path()));
    host.engine().scenes().Register("ClearScene", {scenes::BuildClearScene, {}});
  }
  eng::ProgressStore& store() { return host.engine().progress(); }
  // Saved level and experience, the quest just won and the stored highest quest (0: none).
  void Open(int level, int exp, int quest, int playerLevel = 0) {
    store().SetInt("expLevel", level);
    store().SetInt("nowExp", exp);
    if (playerLevel) store().SetInt("playerLevel", playerLevel);
    store().Flush();
    QuestManager::characterNumber(host.engine()) = quest;
    host.Load("ClearScene");
    panel = host.FindComponent<LevelUpController>();
  }
  std::string Text(const char* o) { return host.Find(o)->GetComponent<eng::TextLabel>()->text; }
  int Saved(const char* key) {
    eng::Log log;
    return eng::ProgressStore(log, data.path()).GetInt(key, -1);  // what a restart would read
  }
};

TEST_F(ResultScreen, StoresTheOutcomeAtOnceAndCountsTheBarUpToIt) {
  struct Case {
    int level, exp, quest, playerLevel;
    int savedQuest, savedLevel, savedExp;
    int levelUps;
    const char* restText;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 2, 2, 10, 1, "10 / 200"},       // the first battle ever
      {1, 0, 5, 0, 6, 3, 250, 2, "250 / 300"},     // two level-ups
      {5, 100, 1, 0, 2, 5, 210, 0, "210 / 500"},   // short of the maximum
      {10, 890, 1, 0, 2, 10, 1000, 1, "0 / 1100"}, // exactly the maximum: stored full, shown levelled
      {2, 120, 2, 0, 3, 3, 140, 1, "140 / 300"},
      {1, 0, 1, 4, 4, 2, 10, 1, "10 / 200"},       // a lower quest again opens nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " exp " << c.exp << " quest " << c.quest);
    Open(c.level, c.exp, c.quest, c.playerLevel);
    host.Step();
    EXPECT_FALSE(store().HasPending());  // flushed in the first frame
    EXPECT_EQ(Saved("playerLevel"), c.savedQuest);
    EXPECT_EQ(Saved("expLevel"), c.savedLevel);
    EXPECT_EQ(Saved("nowExp"), c.savedExp);
    EXPECT_EQ(Text("ExpTitle"), "けいけんち +" + std::to_string(110 * c.quest));

    int ups = 0, shownLevel = c.level;
    for (int f = 0; f < 300; ++f) {
      host.Step();
      if (panel->expLevel != shownLevel) {
        ++ups;
        shownLevel = panel->expLevel;
        EXPECT_EQ(Text("PlayerName"), contenttest::NameLine(shownLevel));
        EXPECT_EQ(Text("PlayerStatus"), contenttest::StatusLines(shownLevel));
      }
    }
    EXPECT_EQ(ups, c.levelUps);
    EXPECT_EQ(Text("ExpText"), c.restText);
    auto* bar = host.Find("ExpSlider")->GetComponent<eng::Slider>();
    EXPECT_EQ(bar->maxValue, 100.0f * static_cast<float>(shownLevel));
    EXPECT_EQ(bar->value, static_cast<float>(panel->nowExp));
    store().SetInt("playerLevel", 1);  // the next case starts from a fresh list
  }
}

TEST_F(ResultScreen, CountsTenPointsAFrameAndLevelsUpInAFrameOfItsOwn) {
  Open(2, 120, 2);
  std::vector<std::string> seen;
  for (int f = 0; f < 25; ++f) {
    host.Step();
    seen.push_back(Text("ExpText"));
  }
  EXPECT_EQ(seen[0], "130 / 200");
  EXPECT_EQ(seen[7], "200 / 200");  // eight frames to the top
  EXPECT_EQ(seen[8], "0 / 300");
  EXPECT_EQ(Text("PlayerName"), contenttest::NameLine(3));
  EXPECT_EQ(seen[22], "140 / 300");
  EXPECT_EQ(seen[24], "140 / 300");
}

TEST_F(ResultScreen, AFullBarFromLastTimeLevelsUpInTheFirstFrame) {
  Open(10, 1000, 1);
  host.Step();
  EXPECT_EQ(Text("ExpText"), "0 / 1100");
  EXPECT_EQ(Text("PlayerName"), contenttest::NameLine(11));
  EXPECT_EQ(Saved("expLevel"), 11);
  EXPECT_EQ(Saved("nowExp"), 110);
}

TEST_F(ResultScreen, DoublingAtRestAddsTheGainAgainWithoutAFlush) {
  Open(1, 0, 1);
  host.Step(60);
  ASSERT_EQ(Text("ExpText"), "10 / 200");
  panel->GetDoubleExp();
  EXPECT_EQ(Text("ExpTitle"), "けいけんち +220");
  EXPECT_TRUE(store().HasPending());
  EXPECT_EQ(store().GetInt("expLevel", -1), 2);
  EXPECT_EQ(store().GetInt("nowExp", -1), 120);
  EXPECT_EQ(Saved("nowExp"), 10);  // not flushed
  host.Step(60);
  EXPECT_EQ(Text("ExpText"), "120 / 200");

  panel->GetDoubleExp();  // a second reward adds the gain a third time
  EXPECT_EQ(Text("ExpTitle"), "けいけんち +220");
  EXPECT_EQ(store().GetInt("expLevel", -1), 3);
  EXPECT_EQ(store().GetInt("nowExp", -1), 30);
  host.Step(60);
  EXPECT_EQ(Text("ExpText"), "30 / 300");
}

TEST_F(ResultScreen, DoublingWhileCountingAddsToTheShownValue) {
  Open(1, 0, 1);
  host.Step(3);
  ASSERT_EQ(panel->nowExp, 30);
  panel->GetDoubleExp();
  EXPECT_EQ(panel->newExp, 140);
  EXPECT_EQ(store().GetInt("expLevel", -1), 2);
  EXPECT_EQ(store().GetInt("nowExp", -1), 40);
  host.Step(60);
  EXPECT_EQ(Text("ExpText"), "40 / 200");
}

TEST_F(ResultScreen, DebugModeUsesTheEditorValues) {
  store().SetInt("playerLevel", 4);
  Open(9, 500, 3);
  panel->debugMode = LevelUpController::DebugMode::on;  // editor defaults: quest 1, level 1, 50 points
  host.Step();
  EXPECT_EQ(Text("ExpText"), "60 / 100");  // started at 50, one step on
  EXPECT_EQ(Text("ExpTitle"), "けいけんち +110");
  EXPECT_EQ(Saved("playerLevel"), 2);  // the stored 4 was not read
  EXPECT_EQ(Saved("expLevel"), 2);
  EXPECT_EQ(Saved("nowExp"), 60);
}

}  // namespace
