// The result screen's rewarded-ad button and the banner.
#include <gtest/gtest.h>

#include <string>

#include "fake_ads.hpp"
#include "flow/banner_manager.hpp"
#include "flow/reward_manager.hpp"
#include "flow/to_scene.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/sim_mediated_ads.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/level_up_controller.hpp"
#include "scenes/ad_widgets.hpp"

namespace {

using eng::Scene;
using eng::TestHost;

using adtest::kCompleted;
using adtest::kSkipped;
// Builds a small result screen and follows a rewarded ad from the button press to the payout. The
// ad's completed event reaches the reward manager, which has the level-up controller add the gain
// a second time; the effect shows in the title label, the stored nowExp and the button's
// interactable state. A scene button that asks for the same kind of ad can be added, to check two
// listeners on one event. The banner is tested apart, with a scene of its own.
constexpr const char* kDefault = "広告を見てけいけんちを\n2倍に増やす";
constexpr const char* kOffline = "通信環境の良いところで\nもう一度試して、どうぞ";

struct RewardTest : ::testing::Test {
  TestHost host;
  eng::SimulatedServices sv;
  RewardManager* reward = nullptr;
  LevelUpController* levelUp = nullptr;
  eng::TextLabel* expTitle = nullptr;
  ToScene* rewardedButton = nullptr;

  // The ad settings choose how the simulated network behaves, and the defaults make an ad
  // available. The second parameter adds a button that changes to the scene Next after a rewarded
  // ad.
  void Build(eng::AdSettings ads = {}, bool withRewardedSceneButton = false) {
    sv = eng::InstallSimulatedServices(host.engine(), std::move(ads));
    host.engine().scenes().Register("Next", {[](Scene& s) { s.CreateObject("Marker"); }, {}});
    host.BuildScene("Result", [&](Scene& s) {
      // The experience panel is held still: only the second helping of its gain is watched here.
      auto* panel = s.CreateObject("ExpPanel");
      levelUp = panel->AddComponent<LevelUpController>();
      levelUp->SetEnabled(false);
      // With 50 points and a gain of 110 a second helping gives 160, far below the 1000 of the
      // next level, so no level-up disturbs the numbers.
      levelUp->_addExp = 110;
      levelUp->nowExp = 50;
      levelUp->maxExp = 1000;
      expTitle = s.CreateObject("ExpTitle")->AddComponent<eng::TextLabel>();
      expTitle->text = "けいけんち +110";
      levelUp->expTitle = expTitle;
      reward = scenes::AddRewardButton(s, nullptr, levelUp);
      if (!withRewardedSceneButton) return;
      rewardedButton = s.CreateObject("NextButton")->AddComponent<ToScene>();
      rewardedButton->sceneName = "Next";
      rewardedButton->CheckIfUseAdMob = true;
      rewardedButton->adType = ToScene::AdType::rewardAd;
    });
  }
  std::string label() { return reward->RewardText->text; }
  // Clicks the centre of the rectangle. Press and release are queued together and need the two
  // steps to be handled in turn.
  void Tap(eng::Rect r) {
    const eng::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    host.Press(c);
    host.Release(c);
    host.Step(2);
  }
  void WatchAndClose() {
    host.StepSeconds(5);
    Tap(sv.network->overlay().CloseButtonRect());
    host.Step();  // the completed event arrives
  }
};

TEST_F(RewardTest, WithoutAnAdTheLabelAsksToTryAgainForTwoSeconds) {
  eng::AdSettings none;
  none.mode = eng::AdMode::None;
  Build(none);
  EXPECT_EQ(label(), kDefault);  // as set in the scene
  ASSERT_TRUE(host.Click("RewardButton"));
  host.Step(2);
  EXPECT_EQ(label(), kOffline);
  // A failed request must not use up the button: the player may try again in the same visit.
  EXPECT_TRUE(reward->RewardButton->interactable);
  // The checks stand on either side of the two-second limit: 1.9 s still shows the request to try
  // again, and 1.9 + 0.15 = 2.05 s has the default text back.
  host.StepSeconds(1.9);
  EXPECT_EQ(label(), kOffline);
  host.StepSeconds(0.15);
  EXPECT_EQ(label(), kDefault);
  EXPECT_EQ(expTitle->text, "けいけんち +110");
  EXPECT_FALSE(sv.network->IsShowing());
}

TEST_F(RewardTest, AWatchedAdDoublesTheGainOncePerVisit) {
  Build();
  ASSERT_TRUE(host.Click("RewardButton"));
  host.Step(2);
  ASSERT_TRUE(sv.network->IsShowing());
  WatchAndClose();
  EXPECT_TRUE(host.engine().log().Contains(kCompleted));
  EXPECT_FALSE(reward->RewardButton->interactable);
  EXPECT_EQ(expTitle->text, "けいけんち +220");
  // 50 + 110 = 160, since just the second helping is added here, while the title shows the doubled
  // gain of 220. The default of -1 tells a value that was never stored from a real one.
  EXPECT_EQ(host.engine().progress().GetInt("nowExp", -1), 160);

  // Another completed ad in the same visit (some other component asked for it) reaches the
  // manager too, but pays nothing more.
  expTitle->text = "unchanged";
  sv.ads->ShowRewardedAd();
  WatchAndClose();
  EXPECT_EQ(expTitle->text, "unchanged");
  EXPECT_EQ(host.SceneName(), "Result");
}

TEST_F(RewardTest, OneCompletedAdReachesTheManagerAndTheRewardedSceneButtonAlike) {
  Build({}, true);
  rewardedButton->ToSceneDown();  // the scene button asks; the manager is paid as well
  WatchAndClose();
  int lines = 0;
  // Each listener logs the completed line once, so one ad heard by the manager and the scene
  // button gives two lines.
  for (auto& l : host.engine().log().lines()) lines += l.text == kCompleted;
  EXPECT_EQ(lines, 2);
  // Two listeners still mean one payout, 50 + 110. The scene has already changed to Next, so the
  // check goes through the progress store and not through the title label.
  EXPECT_EQ(host.engine().progress().GetInt("nowExp", -1), 160);
  EXPECT_EQ(host.SceneName(), "Next");
}

TEST_F(RewardTest, ASkippedAdPaysNothingAndTheButtonStays) {
  Build();
  ASSERT_TRUE(host.Click("RewardButton"));
  // Half a second into the ad, long before its end, so the skip counts as an unfinished view.
  host.Step(30);
  Tap(sv.network->overlay().SkipButtonRect());
  host.Step();
  EXPECT_TRUE(host.engine().log().Contains(kSkipped));
  EXPECT_TRUE(reward->RewardButton->interactable);
  EXPECT_EQ(expTitle->text, "けいけんち +110");
  EXPECT_EQ(host.SceneName(), "Result");
}

TEST(BannerTest, TheBannerComesAtTheFirstFrameAndStays) {
  TestHost host;
  auto sv = eng::InstallSimulatedServices(host.engine(), {});
  host.BuildScene("Menu", [](Scene& s) { scenes::AddBanner(s); });
  EXPECT_FALSE(sv.ads->IsBannerShown());
  host.Step();
  EXPECT_TRUE(sv.ads->IsBannerShown());
  // The second scene has no banner component, yet the banner must stay: it belongs to the ad
  // service and not to the scene that asked for it.
  host.BuildScene("Other", [](Scene& s) { s.CreateObject("Marker"); });
  host.Step();
  EXPECT_TRUE(sv.ads->IsBannerShown());
}

}  // namespace
