// Screens that move: the menu screens settle in, the quest list's entries one after another, and
// buttons look pressed; none of it moves a press, a scene change or its timing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/snapshot.hpp"
#include "flow/press_look.hpp"
#include "flow/screen_entrance.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/layout_box.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    host = gametest::MakeGame(data.path());
    QuestManager::characterNumber(host->engine()) = 1;
    host->engine().progress().SetInt("coin", 5000);
  }
  void TearDown() override { host.reset(); }
  ScreenEntrance* Entrance() const { return host->FindComponent<ScreenEntrance>(); }
  // Frames from a click in the screen's fourth frame (the quest list's entries are made one a
  // frame from the second) until the scene has changed, with the entrance running or switched off.
  int FramesToLeave(const std::string& scene, const std::string& button, bool entrance) {
    EXPECT_TRUE(host->Load(scene));
    if (!entrance) Entrance()->SetEnabled(false);
    host->Step(3);
    if (entrance) {
      EXPECT_FALSE(Entrance()->done()) << "the press lands while the screen comes in";
    }
    EXPECT_TRUE(host->Click(button)) << button;
    int frames = 0;
    while (host->SceneName() == scene && frames < 60) {
      host->Step();
      ++frames;
    }
    return frames;
  }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
};

TEST_F(Transitions, MenuScreensSettleIntoPlaceAndLeaveNothingBehind) {
  for (const char* scene : {"TitleScene", "MenuScene", "SettingsScene", "QuestScene", "ClearScene",
                            "GameOverScene", "GachaScene", "gacha2Scene"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(host->Load(scene));
    host->Step();
    ScreenEntrance* e = Entrance();
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(e->parts.empty());
    // In the first frame the parts are on their way: faded and away from their places.
    bool moving = false;
    for (const auto& p : e->parts)
      if (const eng::SceneObject* o = p.target.get())
        moving = moving || o->opacity < 1 || o->animOffset.y != 0;
    EXPECT_TRUE(moving);
    host->Step(120);
    EXPECT_TRUE(e->done());
    for (const auto& p : e->parts) {
      const eng::SceneObject* o = p.target.get();
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->animOffset, (eng::Vec2{0, 0})) << o->name();
      EXPECT_EQ(o->opacity, 1.0f) << o->name();
      EXPECT_EQ(o->scale, 1.0f) << o->name();
    }
  }
}

TEST_F(Transitions, TheQuestListsEntriesComeInOneAfterAnother) {
  host->engine().progress().SetInt("playerLevel", 3);
  ASSERT_TRUE(host->Load("QuestScene"));
  host->Step(10);
  const eng::SceneObject* content = host->Find("Content");
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->children().size(), 3u);
  // The first entry is further on its way than the ones after it.
  const auto& list = content->children();
  EXPECT_GT(list[0]->opacity, list[1]->opacity);
  EXPECT_LT(list[0]->animOffset.x, list[1]->animOffset.x);
  EXPECT_GT(list[2]->animOffset.x, 0);
}

TEST_F(Transitions, NoEntranceDelaysAPressOrATimedSceneChange) {
  struct Case {
    const char* scene;
    const char* button;
  };
  // Each press lands while the screen is still coming in.
  const Case cases[] = {
      {"QuestScene", "QuestButton"},  // the quest is stored, the loading screen follows a frame later
      {"GachaScene", "GachaButton"},  // the draw is paid and the result loads at the frame's end
      {"ClearScene", "ToQuestButton"}, {"MenuScene", "BackButton"}, {"gacha2Scene", "ToTitleButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const int without = FramesToLeave(c.scene, c.button, false);
    const int with = FramesToLeave(c.scene, c.button, true);
    EXPECT_LT(with, 60);
    EXPECT_EQ(with, without);
  }
}

TEST_F(Transitions, TheScreensOwnObjectsSnapshotAsTheyWouldWithoutTheirEntranceOrLevelUpShow) {
  for (const char* scene : {"ClearScene", "QuestScene", "GachaScene", "TitleScene"}) {
    SCOPED_TRACE(scene);
    std::vector<nlohmann::json> runs[2];
    for (int on = 0; on < 2; ++on) {
      host = gametest::MakeGame(data.path());
      QuestManager::characterNumber(host->engine()) = 5;
      host->engine().progress().SetInt("expLevel", 1);  // two level-ups on the result screen
      host->engine().progress().SetInt("nowExp", 0);
      host->engine().progress().SetInt("playerLevel", 5);
      ASSERT_TRUE(host->Load(scene));
      if (!on) {
        Entrance()->SetEnabled(false);
        if (eng::SceneObject* show = host->Find("LevelUp")) show->SetActive(false);
      }
      for (int f = 0; f < 120; f += 5) {
        host->Step(5);
        nlohmann::json j = app::Snapshot(host->engine());
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& o : j["objects"])
          if (o["path"].get<std::string>().rfind("Canvas/LevelUp", 0) != 0) kept.push_back(o);
        j["objects"] = std::move(kept);
        runs[on].push_back(std::move(j));
      }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "snapshot " << i;
  }
}

TEST_F(Transitions, APressedButtonShrinksAndSpringsBackWithoutMovingItsBox) {
  ASSERT_TRUE(host->Load("MenuScene"));
  host->Step(60);
  eng::SceneObject* back = host->Find("BackButton");
  ASSERT_NE(back->GetComponent<PressLook>(), nullptr);
  const eng::Rect box = eng::LayoutBox::ScreenRectOf(*back);
  const eng::Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
  host->Press(centre);
  host->Step(4);
  EXPECT_LT(back->scale, 1.0f);
  const eng::Rect pressed = eng::LayoutBox::ScreenRectOf(*back);
  EXPECT_EQ(pressed.x, box.x);
  EXPECT_EQ(pressed.w, box.w);
  // Slid off and let go elsewhere: no click, and the face is back.
  host->Move({centre.x, centre.y + 600});
  host->Step();
  host->Release({centre.x, centre.y + 600});
  host->Step(10);
  EXPECT_EQ(host->SceneName(), "MenuScene");
  EXPECT_EQ(back->scale, 1.0f);
}

}  // namespace
