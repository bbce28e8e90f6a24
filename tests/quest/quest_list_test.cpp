// The quest screen: the player's panel, the list of open quests and the choice of a quest.
#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/content_fixture.hpp"
#include "quest/quest_button_controller.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/quest_scene.hpp"

namespace {

using contenttest::NameLine;
using contenttest::StatusLines;

// Runs the real quest scene on the small content folder and checks the player's panel, the growing
// list and the choice of a quest. Progress is saved first, Open() loads the scene, and the steps
// after it launch the list and add the buttons frame by frame. Buttons() reads them in list order
// from the children of Content.
struct QuestScreen : ::testing::Test {
  contenttest::ContentDir content;
  eng::TestHost host{content.Options()};

  void SetUp() override {
    // This static outlives the host, so a quest chosen in one test would otherwise still be set in
    // the next.
    QuestManager::characterNumber = 0;
    host.engine().scenes().Register("QuestScene", {scenes::BuildQuestScene, {}});
    host.engine().scenes().Register("LoadScene", {[](eng::Scene& s) { s.CreateObject("Loading"); }, {}});
  }
  void Save(const char* key, int v) { host.engine().progress().SetInt(key, v); }
  // Takes no step of its own, so a test can still change the manager's fields before the first
  // frame.
  QuestManager* Open() {
    host.Load("QuestScene");
    return host.FindComponent<QuestManager>();
  }
  std::vector<QuestButtonController*> Buttons() {
    std::vector<QuestButtonController*> out;
    for (eng::SceneObject* o : host.Find("Content")->children()) out.push_back(o->GetComponent<QuestButtonController>());
    return out;
  }
  std::vector<int> Numbers() {
    std::vector<int> n;
    for (auto* b : Buttons()) n.push_back(b->buttonNumber);
    return n;
  }
  std::string Text(const char* object) { return host.Find(object)->GetComponent<eng::TextLabel>()->text; }
};

TEST_F(QuestScreen, ListsTheOpenQuestsNewestFirstOnePerFrame) {
  struct Case {
    int stored;  // 0: nothing saved
    std::vector<int> expected;
  };
  // A stored 9 is cut to 5, as many as there are character records.
  for (const Case& c : {Case{0, {1}}, Case{3, {3, 2, 1}}, Case{9, {5, 4, 3, 2, 1}}}) {
    SCOPED_TRACE(c.stored);
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log()));
    if (c.stored) Save("playerLevel", c.stored);
    QuestManager* m = Open();
    host.Step();  // the first frame only launches the list
    EXPECT_TRUE(Buttons().empty());
    for (std::size_t k = 1; k <= c.expected.size(); ++k) {
      host.Step();
      ASSERT_EQ(Buttons().size(), k);
    }
    // Extra frames after the last button show that the list has stopped growing.
    host.Step(3);
    EXPECT_EQ(Numbers(), c.expected);
    EXPECT_EQ(m->questSum, static_cast<int>(c.expected.size()));
    const auto buttons = Buttons();
    for (std::size_t k = 0; k < buttons.size(); ++k)
      EXPECT_EQ(buttons[k]->upperText->text, k == 0 ? "NEW !!" : "") << "button " << buttons[k]->buttonNumber;
  }
}

TEST_F(QuestScreen, ShowsThePlayerAndFillsEachButtonFromItsRecord) {
  Save("playerLevel", 3);
  Save("expLevel", 4);
  Open();
  // One frame launches the list and three add its buttons, so five are enough.
  host.Step(5);
  EXPECT_EQ(Text("PlayerName"), NameLine(4));
  EXPECT_EQ(Text("PlayerStatus"), StatusLines(4));

  // The list runs 3, 2, 1, so index 1 is quest 2.
  QuestButtonController* two = Buttons()[1];
  EXPECT_EQ(two->buttonNumber, 2);
  EXPECT_EQ(two->idText->text, "No.2");  // the record itself says 7
  EXPECT_EQ(two->enemy.id, 7);
  EXPECT_EQ(two->nameText->text, "てき2");
  // Record 2 has hp 200 * 2, atack 10 + 2 and heal 5 + 2.
  EXPECT_EQ(two->statusText->text, "400\n12\n7");
  EXPECT_EQ(two->otherText->text, "とくちょう・とくちょう2\nこうぶつ・こうぶつ2\nわざ・わざ2");
}

TEST_F(QuestScreen, DebugModeUsesTheEditorValuesAndShowsNoButtonAtLevelZero) {
  Save("playerLevel", 5);
  Save("expLevel", 9);
  QuestManager* m = Open();
  // Set between loading and the first step, before the manager launches the list from its level.
  m->debugMode = QuestManager::DebugMode::on;
  m->expLevel = 3;  // playerLevel keeps its editor default 0
  // Five buttons would need six frames, so an empty list after ten means level 0 and not a slow
  // start.
  host.Step(10);
  EXPECT_TRUE(Buttons().empty());
  EXPECT_EQ(Text("PlayerName"), NameLine(3));
  EXPECT_EQ(Text("PlayerStatus"), StatusLines(3));
}

TEST_F(QuestScreen, PressStoresTheQuestAtOnceAndLoadsTheLoadingScreenOneFrameLater) {
  Save("playerLevel", 3);
  Open();
  host.Step(5);
  // Click by position: the second button of the list is quest 2.
  const eng::Vec3 p = Buttons()[1]->gameObject()->position();
  // Both events are queued here, and the two steps below take them one per frame.
  host.Press(p.xy());
  host.Release(p.xy());
  host.Step();  // press
  host.Step();  // release: the click
  EXPECT_EQ(QuestManager::characterNumber, 2);
  // The number is already stored while the old scene still stands; the scene changes only with the
  // next step.
  EXPECT_EQ(host.SceneName(), "QuestScene");
  host.Step();
  EXPECT_EQ(host.SceneName(), "LoadScene");
}

}  // namespace
