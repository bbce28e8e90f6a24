// The road through the game, as a player walks it: start-up, the title, quest 1, the loading
// screen, a won battle, the result screen, back to the quests with quest 2 open; then a restart
// of the app finds quest 2 still open.
#include <gtest/gtest.h>

#include "battle/battle_fixture.hpp"
#include "battle/board_preset.hpp"
#include "battle/game_manager.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_button_controller.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

// The bottom row holds a line already: the first move, whatever it swaps, deals one combo.
constexpr const char* kFirstBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";

class Road : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 5; ++n) {
      battle_test::EnemySpec e;
      e.id = n;
      e.name = "テキ" + std::to_string(n);
      e.hp = 5;  // one combo of 10 beats it
      e.sprite = "enemy_" + std::to_string(n);
      content.Write(e);
    }
    content.Write(battle_test::PlayerSpec{});
  }
  void TearDown() override { host.reset(); }
  void StartApp() {
    eng::EngineOptions opt;
    opt.contentDir = content.dir();
    opt.seed = 11;
    host = gametest::MakeGame(data.path(), opt);
    ASSERT_TRUE(host->Load(game::kFirstScene));
  }
  bool StepUntilScene(const std::string& name, int maxFrames) {
    return host->StepUntil([&] { return host->SceneName() == name; }, maxFrames);
  }
  // Clicks a button of the current screen and waits for the screen it leads to.
  void Go(const std::string& button, const std::string& scene) {
    ASSERT_TRUE(host->Click(button)) << "no button " << button << " on " << host->SceneName();
    ASSERT_TRUE(StepUntilScene(scene, 10)) << button << " did not lead to " << scene;
  }
  std::vector<int> QuestNumbers() {
    std::vector<int> out;
    for (eng::SceneObject* o : host->Find("Content")->children())
      out.push_back(o->GetComponent<QuestButtonController>()->buttonNumber);
    return out;
  }
  std::string Text(const char* o) { return host->Find(o)->GetComponent<eng::TextLabel>()->text; }

  battle_test::TestContent content;
  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
};

TEST_F(Road, FromStartUpThroughAWonBattleToTheNextQuestAndAcrossARestart) {
  BoardPreset::Kinds kinds{};
  std::string error;
  ASSERT_TRUE(ParseBoardRows(kFirstBoard, kinds, error)) << error;
  StartApp();
  host->engine().Context<BoardPreset>().Set(kinds);
  host->Step(4);
  ASSERT_EQ(host->SceneName(), "TitleScene");
  host->Step(30);
  Go("QuestButton", "QuestScene");

  host->Step(3);
  ASSERT_EQ(QuestNumbers(), std::vector<int>{1});
  EXPECT_EQ(Text("UpperText"), "NEW !!");
  Go("QuestButton", "LoadScene");
  EXPECT_EQ(QuestManager::characterNumber(host->engine()), 1);
  EXPECT_EQ(Text("EnemyName"), "テキ1");

  ASSERT_TRUE(StepUntilScene("PlayScene", 200));
  auto* gm = host->FindComponent<GameManager>();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 400));
  host->Step(14);  // the pieces have fallen in
  const eng::Vec2 from{90, 360 + 4 * 180}, to{270, 360 + 4 * 180};
  host->Press(from);
  host->Step();
  host->Move(to);
  host->Step();
  host->Release(to);
  host->Step();
  ASSERT_TRUE(StepUntilScene("ClearScene", 1500));

  host->Step(60);
  EXPECT_EQ(Text("ExpTitle"), "けいけんち +110");
  EXPECT_EQ(Text("ExpText"), "10 / 200");
  EXPECT_EQ(Text("PlayerName"), "Lv.2：剣士リク");
  Go("ToQuestButton", "QuestScene");
  host->Step(4);
  EXPECT_EQ(QuestNumbers(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Text("PlayerName"), "Lv.2：剣士リク");

  // Quit and start again: a new engine on the same data folder.
  host.reset();
  StartApp();
  host->Step(4);
  ASSERT_EQ(host->SceneName(), "TitleScene");
  host->Step();
  EXPECT_TRUE(host->Find("Record2"));  // the records show the second quest reached
  EXPECT_FALSE(host->Find("Record3"));
  Go("QuestButton", "QuestScene");
  host->Step(4);
  EXPECT_EQ(QuestNumbers(), (std::vector<int>{2, 1}));
  EXPECT_TRUE(gametest::Errors(host->engine()).empty());
}

}  // namespace
