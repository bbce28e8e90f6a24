// The menu screens as a player meets them: every screen opens cleanly, the buttons lead where
// they say, the back key, the list's scrolling, and the strip kept free for the banner.
#include <gtest/gtest.h>

#include <set>

#include "flow/back_key.hpp"
#include "flow/comment_text_controller.hpp"
#include "flow/reward_manager.hpp"
#include "flow/share_manager.hpp"
#include "flow/web_link_controller.hpp"
#include "lottery/gacha2_controller.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/level_up_controller.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

const char* const kMenuScenes[] = {"TitleScene", "MenuScene",  "QuestScene", "ClearScene",
                                   "GameOverScene", "GachaScene", "gacha2Scene"};

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    host = gametest::MakeGame(data.path());
    QuestManager::characterNumber(host->engine()) = 1;
  }
  void TearDown() override { host.reset(); }
  void Open(const std::string& scene, int frames = 2) {
    ASSERT_TRUE(host->Load(scene));
    host->Step(frames);
  }
  void Go(const std::string& button, const std::string& scene) {
    ASSERT_TRUE(host->Click(button)) << "no button " << button << " on " << host->SceneName();
    ASSERT_TRUE(host->StepUntil([&] { return host->SceneName() == scene; }, 10))
        << button << " did not lead to " << scene << " from " << host->SceneName();
  }
  std::string Text(const char* o) { return host->Find(o)->GetComponent<eng::TextLabel>()->text; }
  eng::Rect RectOf(const char* o) { return eng::LayoutBox::ScreenRectOf(*host->Find(o)); }
  ShareManager::ShareType SharedKind() { return host->FindComponent<ShareManager>()->shareType; }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
};

TEST_F(Menus, EveryScreenOpensCleanlyAndKeepsTheBannerStripFree) {
  std::vector<std::string> names = host->engine().scenes().Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"AwakeScene", "ClearScene", "GachaScene", "GameOverScene",
                                             "LoadScene", "MenuScene", "PlayScene", "PracticeScene",
                                             "QuestScene", "SettingsScene", "TitleScene", "gacha2Scene"}));
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    Open(n, 90);
    EXPECT_EQ(gametest::Errors(host->engine()), std::vector<std::string>{});
  }
  // With the ad services in place, so that the ads option of the menu is shown too.
  eng::InstallSimulatedServices(host->engine(), {});
  for (const char* n : kMenuScenes) {
    SCOPED_TRACE(n);
    Open(n, 200);
    std::vector<eng::SceneObject*> buttons;
    for (eng::SceneObject* o : host->scene()->AllObjects())
      if (o->activeInHierarchy() && o->GetComponent<eng::Button>()) {
        EXPECT_GE(eng::LayoutBox::ScreenRectOf(*o).y, 150.0f) << o->Path();
        buttons.push_back(o);
      }
    // No button lies over another one: a press always reaches the button the player sees.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const eng::Rect a = eng::LayoutBox::ScreenRectOf(*buttons[i]);
        const eng::Rect b = eng::LayoutBox::ScreenRectOf(*buttons[j]);
        const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << buttons[i]->Path() << " and " << buttons[j]->Path();
      }
  }
}

// Without a pointer: every screen has its ring, Tab visits each button the player sees once and
// comes round again, and Enter does what a tap on the focused button does, sounds and all.
TEST_F(Menus, EveryScreenCanBePlayedWithKeysAndEnterPressesAsATap) {
  eng::InstallSimulatedServices(host->engine(), {});
  std::vector<std::string> screens(std::begin(kMenuScenes), std::end(kMenuScenes));
  screens.insert(screens.end(), {"SettingsScene", "PracticeScene", "PlayScene"});
  for (const std::string& n : screens) {
    SCOPED_TRACE(n);
    Open(n, 300);
    std::vector<eng::FocusRing*> rings;
    for (eng::SceneObject* o : host->scene()->AllObjects())
      if (auto* r = o->GetComponent<eng::FocusRing>()) rings.push_back(r);
    ASSERT_EQ(rings.size(), 1u);
    eng::FocusRing* ring = rings[0];
    EXPECT_EQ(ring->arrowKeys, n != "PlayScene") << "the battle keeps its arrows and d-pad";
    std::set<eng::Button*> seen;
    const std::vector<eng::Button*> order = ring->Reachable();
    ASSERT_FALSE(order.empty());
    for (std::size_t i = 0; i <= order.size(); ++i) {
      host->KeyDown(eng::Key::Tab);
      host->Step();
      ASSERT_NE(ring->focused(), nullptr);
      EXPECT_EQ(ring->focused(), order[i % order.size()]);
      seen.insert(ring->focused());
    }
    EXPECT_EQ(seen.size(), order.size());
    // Every interactable button on the screen is among them.
    for (eng::SceneObject* o : host->scene()->AllObjects())
      if (auto* b = o->GetComponent<eng::Button>(); b && b->interactable && o->activeInHierarchy()) {
        const eng::Rect r = eng::LayoutBox::ScreenRectOf(*o);
        if (r.y >= 0 && r.y + r.h <= 1920) {
          EXPECT_TRUE(seen.count(b)) << o->Path();
        }
      }
  }

  const struct {
    const char* screen;
    const char* button;
    const char* leadsTo;
  } presses[] = {{"TitleScene", "QuestButton", "QuestScene"},
                 {"TitleScene", "GachaButton", "GachaScene"},
                 {"QuestScene", "BackButton", "TitleScene"}};
  for (const auto& p : presses) {
    SCOPED_TRACE(std::string(p.screen) + " " + p.button);
    Open(p.screen, 120);
    const std::size_t before = host->probe().uiSoundsPlayed().size();
    Go(p.button, p.leadsTo);
    const auto& all = host->probe().uiSoundsPlayed();
    const std::vector<std::string> byTap(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    Open(p.screen, 120);
    auto* ring = host->FindComponent<eng::FocusRing>();
    const std::size_t at = host->probe().uiSoundsPlayed().size();
    for (eng::Button* b = nullptr; b == nullptr || b->gameObject()->name() != p.button;) {
      host->KeyDown(eng::Key::Tab);
      host->Step();
      b = ring->focused();
    }
    host->KeyDown(eng::Key::Enter);
    ASSERT_TRUE(host->StepUntil([&] { return host->SceneName() == p.leadsTo; }, 10));
    const auto& now = host->probe().uiSoundsPlayed();
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<std::ptrdiff_t>(at), now.end()), byTap);
  }
  // The pad's B is back, as Escape is.
  Open("GachaScene");
  host->KeyDown(eng::Key::PadB);
  host->Step();
  EXPECT_EQ(host->SceneName(), "TitleScene");
}

TEST_F(Menus, ShareRewardAndAdButtonsSitWhereThePlayerLooksForThem) {
  // The title: the way to the menu and the text share in the strip between the banner and the board.
  Open("TitleScene");
  for (const char* b : {"MenuButton", "ShareButton", "ScreenShotButton"}) {
    SCOPED_TRACE(b);
    EXPECT_GE(RectOf(b).y, 150.0f);
    EXPECT_LE(RectOf(b).y + RectOf(b).h, 270.0f);
  }
  EXPECT_EQ(SharedKind(), ShareManager::ShareType::text);

  // The menu: the whole row, with the remark and the link buttons, sharing the text.
  Open("MenuScene");
  EXPECT_EQ(SharedKind(), ShareManager::ShareType::text);
  ASSERT_TRUE(host->Find("LinkRow"));
  EXPECT_TRUE(host->Find("LinkRow")->GetComponent<WebLinkController>());
  EXPECT_FALSE(Text("CommentText").empty());
  EXPECT_TRUE(host->Find("PracticeButton"));
  // No ad network of the simulated kind: there is nothing to switch, so the option is not shown.
  EXPECT_FALSE(host->scene()->FindIncludingInactive("AdsOption")->activeSelf());
  EXPECT_FALSE(host->Click("AdsToggle"));

  // The result screen: the reward button pays into this screen's experience panel.
  Open("ClearScene");
  auto* reward = host->FindComponent<RewardManager>();
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->levelUpController, host->FindComponent<LevelUpController>());
  EXPECT_EQ(Text("RewardText"), reward->defaultText());
  EXPECT_EQ(SharedKind(), ShareManager::ShareType::screenshot);

  // Game over: the retry says that it costs an ad; the screenshot share.
  Open("GameOverScene");
  EXPECT_NE(Text("RetryButton").find("広告"), std::string::npos);
  EXPECT_EQ(SharedKind(), ShareManager::ShareType::screenshot);
}

TEST_F(Menus, TitleLeadsToTheQuestsAndTheLotteryAndEveryScreenBackAgain) {
  Open("TitleScene");
  EXPECT_EQ(host->Find("Buttons")->position().y, 720);
  EXPECT_EQ(host->Find("TitleText")->position().y, 1260);
  Go("QuestButton", "QuestScene");
  Go("BackButton", "TitleScene");
  host->Step();
  Go("GachaButton", "GachaScene");
  Go("BackButton", "TitleScene");

  struct Back {
    const char* from;
    const char* to;
  };
  for (const Back& b : {Back{"QuestScene", "TitleScene"}, Back{"GachaScene", "TitleScene"},
                        Back{"ClearScene", "QuestScene"}, Back{"GameOverScene", "QuestScene"},
                        Back{"gacha2Scene", "GachaScene"}, Back{"MenuScene", "TitleScene"}}) {
    SCOPED_TRACE(b.from);
    Open(b.from);
    host->KeyDown(eng::Key::Back);
    host->Step();
    EXPECT_EQ(host->SceneName(), b.to);
  }
  // On the title the key quits, through the host.
  Open("TitleScene");
  int quits = 0;
  host->engine().quitHandler = [&] { ++quits; };
  host->KeyDown(eng::Key::Escape);
  host->Step();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(host->SceneName(), "TitleScene");
}

TEST_F(Menus, ResultScreensLeadOnAndTheRetryWithoutAnAdStays) {
  Open("ClearScene");
  Go("ToTitleButton", "TitleScene");
  Open("ClearScene");
  Go("ToQuestButton", "QuestScene");

  QuestManager::characterNumber(host->engine()) = 3;
  Open("GameOverScene");
  EXPECT_EQ(Text("EnemyName").rfind("No.3", 0), 0u);
  // The retry is paid for by an ad; without one the press changes nothing (the quest list retries).
  ASSERT_TRUE(host->Click("RetryButton"));
  host->Step(10);
  EXPECT_EQ(host->SceneName(), "GameOverScene");
  Go("ToQuestButton", "QuestScene");
  Open("GameOverScene");
  Go("ToTitleButton", "TitleScene");
}

TEST_F(Menus, QuestListScrollsUnderTheHeaderAndHiddenButtonsTakeNoPress) {
  host->engine().progress().SetInt("playerLevel", 5);
  Open("QuestScene", 8);
  auto* view = host->FindComponent<eng::ScrollView>();
  ASSERT_GT(view->maxScroll(), 0);
  // The header and the footer are drawn after the list and cover its ends.
  const auto all = host->scene()->AllObjects();
  auto index = [&](const char* n) { return std::find(all.begin(), all.end(), host->Find(n)) - all.begin(); };
  EXPECT_LT(index("QuestList"), index("Header"));
  EXPECT_LT(index("QuestList"), index("Footer"));

  host->Press({540, 700});
  host->Step();
  for (int y = 740; y <= 1100; y += 40) {
    host->Move({540, static_cast<float>(y)});
    host->Step();
  }
  host->Release({540, 1100});
  host->Step(90);
  EXPECT_GT(view->scroll(), 300);
  EXPECT_EQ(host->SceneName(), "QuestScene");  // the drag chose nothing

  // The first button now lies under the header: a press there reaches nothing.
  eng::SceneObject* first = host->Find("Content")->children().front();
  ASSERT_GT(first->position().y, 1450);
  host->Press(first->position().xy());
  host->Release(first->position().xy());
  host->Step(3);
  EXPECT_EQ(host->SceneName(), "QuestScene");
}

TEST_F(Menus, LotteryRoundTripPaysOnceAndShowsTheFirstFriend) {
  Open("GachaScene");
  EXPECT_EQ(Text("MoneyText"), "所持金 1919");
  EXPECT_EQ(Text("GachaText"), "残りのガチャ 25");
  EXPECT_EQ(Text("PlayerName").rfind("Lv.1：", 0), 0u);
  Go("GachaButton", "gacha2Scene");
  host->Step(150);
  EXPECT_EQ(Text("NameText"), host->FindComponent<gacha2Controller>()->names[0]);
  EXPECT_FALSE(Text("PhraseText").empty());
  Go("ToGachaButton", "GachaScene");
  host->Step();
  EXPECT_EQ(Text("MoneyText"), "所持金 0");
  EXPECT_EQ(Text("GachaText"), "残りのガチャ 24");
  EXPECT_FALSE(host->Find("GachaButton")->GetComponent<eng::Button>()->interactable);
}

}  // namespace
