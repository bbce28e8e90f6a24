// The quest screen: the player's panel, the list of open quests and the choice of a quest.
#include <gtest/gtest.h>

#include <vector>

#include "flow/my_canvas.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/content_fixture.hpp"
#include "quest/quest_button_controller.hpp"
#include "quest/quest_manager.hpp"
#include "quest/status_manager.hpp"
#include "scenes/quest_scene.hpp"

namespace {

using contenttest::NameLine;
using contenttest::StatusLines;

// Runs the real quest scene on the small test content. As in any such pair, content must be
// declared before the host that reads its folder.
struct QuestScreen : ::testing::Test {
  contenttest::ContentDir content;
  eng::TestHost host{content.Options()};

  void SetUp() override {
    host.engine().scenes().Register("QuestScene", {scenes::BuildQuestScene, {}});
    // A stand-alone scene with one object is enough here, because the tests only check that the
    // change of scene happens.
    host.engine().scenes().Register("LoadScene", {[](eng::Scene& s) { s.CreateObject("Loading"); }, {}});
  }
  void Save(const char* key, int v) { host.engine().progress().SetInt(key, v); }
  // Open does not step the host, so a test can still set fields of the returned manager before its
  // first frame.
  QuestManager* Open() {
    host.Load("QuestScene");
    return host.FindComponent<QuestManager>();
  }
  // The children come in list order, so index 0 is the top button.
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
  // The five records limit the list: a stored 9 gives quests 5 to 1. Without a saved level the
  // list holds quest 1 alone.
  for (const Case& c : {Case{0, {1}}, Case{3, {3, 2, 1}}, Case{9, {5, 4, 3, 2, 1}}}) {
    SCOPED_TRACE(c.stored);
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log()));
    if (c.stored) Save("playerLevel", c.stored);
    QuestManager* m = Open();
    host.Step();  // the first frame only launches the list
    EXPECT_TRUE(Buttons().empty());
    // After the launching frame each step adds one button, so a stored 3 is complete after four
    // steps. The three further steps below show that the list then stops growing.
    for (std::size_t k = 1; k <= c.expected.size(); ++k) {
      host.Step();
      ASSERT_EQ(Buttons().size(), k);
    }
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
  host.Step(5);
  EXPECT_EQ(Text("PlayerName"), NameLine(4));
  EXPECT_EQ(Text("PlayerStatus"), StatusLines(4));

  // With level 3 the list is 3, 2, 1, so index 1 is quest 2. Its record gives 200 * 2 = 400 hit
  // points, 10 + 2 = 12 attack and 5 + 2 = 7 heal.
  QuestButtonController* two = Buttons()[1];
  EXPECT_EQ(two->buttonNumber, 2);
  EXPECT_EQ(two->idText->text, "No.2");  // the record itself says 7
  EXPECT_EQ(two->enemy.id, 7);
  EXPECT_EQ(two->nameText->text, "てき2");
  EXPECT_EQ(two->statusText->text, "400\n12\n7");
  EXPECT_EQ(two->otherText->text, "とくちょう・とくちょう2\nこうぶつ・こうぶつ2\nわざ・わざ2");
}

TEST_F(QuestScreen, DebugModeUsesTheEditorValuesAndShowsNoButtonAtLevelZero) {
  Save("playerLevel", 5);
  Save("expLevel", 9);
  QuestManager* m = Open();
  // The mode is switched on after loading and before the first step. The saved 5 and 9 must then
  // have no effect: the panel follows expLevel 3, and playerLevel 0 leaves the list empty even
  // after ten frames.
  m->debugMode = QuestManager::DebugMode::on;
  m->expLevel = 3;  // playerLevel keeps its editor default 0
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
  // Press and release are both given before any step, yet they take effect in separate frames, so
  // two steps are needed to complete the click.
  host.Press(p.xy());
  host.Release(p.xy());
  host.Step();  // press
  host.Step();  // release: the click
  EXPECT_EQ(QuestManager::characterNumber(host.engine()), 2);
  EXPECT_EQ(host.SceneName(), "QuestScene");
  host.Step();
  EXPECT_EQ(host.SceneName(), "LoadScene");
}

// The run's shared values (the chosen quest, the status panel's level, the remembered canvas) belong
// to one engine: a quest chosen in one run is not chosen in the next, and the next run can start.
TEST_F(QuestScreen, TheChosenQuestLevelAndCanvasAreOneRunsAndTheNextRunStartsWithout) {
  Save("playerLevel", 3);
  Save("expLevel", 4);
  Open();
  host.Step(5);
  // This scene brings a canvas and a status panel together, so that the remembered canvas and the
  // shown level are both set in this engine.
  host.engine().scenes().Register("Status", {[](eng::Scene& s) {
                                      auto* canvas = s.CreateObject("Canvas");
                                      canvas->AddComponent<eng::Canvas>();
                                      canvas->AddComponent<MyCanvas>();
                                      s.CreateObject("Status")->AddComponent<StatusManager>();
                                    }, {}});
  ASSERT_TRUE(Buttons()[0]->gameObject());
  // Calls the handler directly instead of clicking; the top button at level 3 is quest 3. The
  // Status scene is then loaded by hand, without stepping through the quest screen's own change of
  // scene.
  Buttons()[0]->QuestButtonDown();
  ASSERT_TRUE(host.Load("Status"));
  host.Step();
  // These values must be set first, or finding the defaults in the next engine would prove
  // nothing.
  ASSERT_EQ(QuestManager::characterNumber(host.engine()), 3);
  ASSERT_EQ(StatusManager::expLevel(host.engine()), 4);
  ASSERT_TRUE(MyCanvas::_canvas(host.engine()));

  // The first host is still alive here, so the values have to be kept per engine; clearing
  // process-wide ones at shutdown would not pass. A new engine starts with quest 0, level 1 and no
  // canvas.
  eng::TestHost next{content.Options()};
  EXPECT_EQ(QuestManager::characterNumber(next.engine()), 0);
  EXPECT_EQ(StatusManager::expLevel(next.engine()), 1);
  EXPECT_FALSE(MyCanvas::_canvas(next.engine()));
}

}  // namespace
