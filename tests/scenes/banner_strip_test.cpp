// The banner stays up on every screen once the title has asked for it, the battle included: no
// button, text or piece may lie under it, and the battle's choice buttons must be seen and pressed
// with it there. Where the banner is comes from the snapshot's overlays, as a tool would see it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/snapshot.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/piece.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"
#include "scenes/screen_rects.hpp"

namespace {

using screen_rects::BannerOf;
using screen_rects::Intersect;
using screen_rects::Meets;
using screen_rects::SeenRect;

class BannerStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    host = gametest::MakeGame(data.path());
    eng::AdSettings ads;
    ads.autoClose = true;
    sv = eng::InstallSimulatedServices(host->engine(), ads);
  }
  void TearDown() override { host.reset(); }
  bool StepUntilScene(const std::string& name, int maxFrames) {
    return host->StepUntil([&] { return host->SceneName() == name; }, maxFrames);
  }
  // Every active button, label with a text, and piece of the screen that meets the banner.
  std::vector<std::string> UnderTheBanner() {
    const eng::Rect banner = BannerOf(app::Snapshot(host->engine()));
    std::vector<std::string> out;
    for (eng::SceneObject* o : host->scene()->AllObjects()) {
      if (!o->activeInHierarchy()) continue;
      auto* b = o->GetComponent<eng::Button>();
      auto* t = o->GetComponent<eng::TextLabel>();
      const bool control = b && b->enabled() && b->interactable;
      const bool text = t && t->enabled() && !t->text.empty();
      const bool piece = o->GetComponent<Piece>() != nullptr;
      if ((control || text || piece) && Meets(SeenRect(*o), banner)) out.push_back(o->Path());
    }
    return out;
  }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
  eng::SimulatedServices sv;
};

TEST_F(BannerStrip, TheRoadToABattleWithAdsOnKeepsTheChoiceButtonsInSightAndPressable) {
  ASSERT_TRUE(host->Load(game::kFirstScene));
  ASSERT_TRUE(StepUntilScene("TitleScene", 10));
  host->Step(30);
  ASSERT_TRUE(host->Click("QuestButton"));
  ASSERT_TRUE(StepUntilScene("QuestScene", 10));
  host->Step(10);
  ASSERT_TRUE(host->Click("QuestButton"));
  ASSERT_TRUE(StepUntilScene("LoadScene", 10));
  ASSERT_TRUE(StepUntilScene("PlayScene", 300));
  auto* gm = host->FindComponent<GameManager>();
  auto* hp = host->FindComponent<HpBarManager>();
  ASSERT_TRUE(gm && hp);
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 400));
  host->Step(20);

  const nlohmann::json snap = app::Snapshot(host->engine());
  const eng::Rect banner = BannerOf(snap);
  EXPECT_GT(banner.h, 0.0f);
  for (const char* name : {"AtackButton", "HealButton"}) {
    SCOPED_TRACE(name);
    eng::SceneObject* b = host->Find(name);
    ASSERT_TRUE(b);
    const eng::Rect r = eng::LayoutBox::ScreenRectOf(*b);
    EXPECT_FALSE(Meets(r, banner));
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.w, static_cast<float>(host->engine().screenWidth()));
    EXPECT_LE(r.y + r.h, static_cast<float>(host->engine().screenHeight()));
  }
  EXPECT_TRUE(UnderTheBanner().empty()) << ::testing::PrintToString(UnderTheBanner());

  // Pressed as a player presses them: the choice changes, and no piece is picked up.
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::heal);
  EXPECT_EQ(gm->currentState, GameState::Idle);
  ASSERT_TRUE(host->Click("AtackButton"));
  host->Step(2);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::atack);
  EXPECT_EQ(gm->currentState, GameState::Idle);
  EXPECT_EQ(sv.network->banner().taps(), 0);
}

TEST_F(BannerStrip, NoControlTextOrPieceOfAnyScreenAfterTheTitleLiesUnderTheBanner) {
  QuestManager::characterNumber(host->engine()) = 1;
  ASSERT_TRUE(host->Load("TitleScene"));
  host->Step(2);
  ASSERT_TRUE(sv.network->IsBannerShown());
  for (const std::string& name : host->engine().scenes().Names()) {
    if (name == game::kFirstScene) continue;  // before the title: no banner yet
    SCOPED_TRACE(name);
    ASSERT_TRUE(host->Load(name));
    // Early (openings, pieces falling in) and once the screen has settled (the battle's buttons).
    int done = 0;
    for (int frames : {2, 60, 300}) {
      host->Step(frames - done);
      done = frames;
      EXPECT_TRUE(UnderTheBanner().empty()) << "after " << frames << " frames on " << host->SceneName()
                                            << ": " << ::testing::PrintToString(UnderTheBanner());
    }
  }
}

}  // namespace
