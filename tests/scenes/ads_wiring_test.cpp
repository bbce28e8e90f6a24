// The ads, the sharing and the practice battle as the screens offer them: the way to the menu and
// the practice, the player's ads option, the double experience of the result screen, the paid
// retry after a lost battle, the interstitials on the way out of the result screens, the banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "battle/hp_bar_ctrl2.hpp"
#include "flow/banner_manager.hpp"
#include "flow/fake_ads.hpp"
#include "platform/services/sim_mediated_ads.hpp"
#include "platform/services/sim_video_ads.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

// Ads that are always there and close by themselves at the end of their countdown (5 seconds).
eng::AdSettings Ads(eng::AdMode mode = eng::AdMode::Ready, bool enabled = true) {
  eng::AdSettings a;
  a.mode = mode;
  a.adsEnabled = enabled;
  a.autoClose = true;
  return a;
}

class Wired : public ::testing::Test {
 protected:
  void TearDown() override { host.reset(); }
  // A fresh game (new saved progress, the services installed) with the quest chosen.
  void Start(eng::AdSettings ads = Ads(), int quest = 1) {
    host.reset();
    data = std::make_unique<storetest::TempDir>();
    host = gametest::MakeGame(data->path());
    QuestManager::characterNumber(host->engine()) = quest;
    sv = eng::InstallSimulatedServices(host->engine(), std::move(ads));
  }
  void Open(const std::string& scene, int frames = 2) {
    ASSERT_TRUE(host->Load(scene));
    host->Step(frames);
  }
  void Go(const std::string& button, const std::string& scene) {
    ASSERT_TRUE(host->Click(button)) << "no button " << button << " on " << host->SceneName();
    ASSERT_TRUE(host->StepUntil([&] { return host->SceneName() == scene; }, 10))
        << button << " did not lead to " << scene << " from " << host->SceneName();
  }
  // Steps until the scene changes (or maxFrames ran); the scene then.
  std::string NextScene(int maxFrames) {
    const std::string now = host->SceneName();
    host->StepUntil([&] { return host->SceneName() != now; }, maxFrames);
    return host->SceneName();
  }
  int AdsShown() {
    int n = 0;
    for (auto slot :
         {eng::AdSlot::Interstitial, eng::AdSlot::Rewarded, eng::AdSlot::Video, eng::AdSlot::RewardedVideo})
      n += sv.network->shownCount(slot);
    return n;
  }
  std::string Text(const char* o) { return host->Find(o)->GetComponent<eng::TextLabel>()->text; }
  int Stored(const char* key) { return host->engine().progress().GetInt(key, -1); }

  std::unique_ptr<storetest::TempDir> data;
  std::unique_ptr<eng::TestHost> host;
  eng::SimulatedServices sv;
};

TEST_F(Wired, TheMenuIsReachedFromTheTitleAndThePracticeFromTheMenuAndBackWithoutAds) {
  Start();
  Open("TitleScene");
  Go("MenuButton", "MenuScene");
  Go("PracticeButton", "PracticeScene");
  ASSERT_TRUE(host->FindComponent<HpBarCtrl2>());
  Go("BackButton", "MenuScene");
  Go("PracticeButton", "PracticeScene");
  // The back key pauses the practice, as a battle; its リタイア goes back to the menu.
  host->KeyDown(eng::Key::Back);
  host->Step();
  EXPECT_EQ(host->SceneName(), "PracticeScene");
  Go("RetireButton", "MenuScene");
  Go("BackButton", "TitleScene");
  EXPECT_EQ(AdsShown(), 0);
}

TEST_F(Wired, APracticeHealAdHealsAndTheBattleGoesOn) {
  // A scene button would answer the completed ad too and end the practice: the back button is none.
  Start();
  Open("PracticeScene");
  auto* hp = host->FindComponent<HpBarCtrl2>();
  for (int turn = 0; turn < 2; ++turn) {  // the heal button turns up after the second enemy turn
    ASSERT_TRUE(host->Click("EnemyTurnButton"));
    host->Step(60);
  }
  EXPECT_EQ(hp->MyHP, 34);
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  EXPECT_TRUE(sv.network->IsShowing());
  host->StepSeconds(5.2);
  EXPECT_EQ(host->SceneName(), "PracticeScene");
  EXPECT_EQ(hp->MyHP, 100);
}

TEST_F(Wired, TheAdsOptionSwitchesEveryAdOffAndOnAgain) {
  Start();
  Open("MenuScene");
  EXPECT_EQ(Text("AdsToggle"), "広告: オン");
  EXPECT_TRUE(sv.network->IsBannerShown());
  ASSERT_TRUE(host->Click("AdsToggle"));
  host->Step(2);
  EXPECT_EQ(Text("AdsToggle"), "広告: オフ");
  EXPECT_FALSE(sv.network->adsEnabled());
  EXPECT_FALSE(sv.ads->IsRewardedAdReady());
  EXPECT_FALSE(sv.ads->IsInterstitialAdReady());
  EXPECT_FALSE(sv.video->IsReady("rewardedVideo"));
  EXPECT_FALSE(sv.network->IsBannerShown());

  // The menu shown again tells the choice as it stands.
  Go("BackButton", "TitleScene");
  Go("MenuButton", "MenuScene");
  EXPECT_EQ(Text("AdsToggle"), "広告: オフ");
  ASSERT_TRUE(host->Click("AdsToggle"));
  host->Step(2);
  EXPECT_EQ(Text("AdsToggle"), "広告: オン");
  EXPECT_TRUE(sv.ads->IsRewardedAdReady());
  EXPECT_TRUE(sv.network->IsBannerShown());
}

TEST_F(Wired, TheDoubleExperienceIsPaidOnceForAWatchedAdAndThePlayerLandsOnTheQuestList) {
  struct Case {
    const char* name;
    eng::AdMode mode;
    const char* landsOn;
    int nowExp;  // the first win at level 1 leaves 10 of 200 at level 2; the reward adds 110
  };
  for (const Case& c : {Case{"watched", eng::AdMode::Ready, "QuestScene", 120},
                        Case{"skipped", eng::AdMode::Skip, "ClearScene", 10}}) {
    SCOPED_TRACE(c.name);
    Start(Ads(c.mode));
    Open("ClearScene", 60);
    ASSERT_EQ(Stored("nowExp"), 10);
    ASSERT_TRUE(host->Click("RewardButton"));
    host->Step(2);
    EXPECT_TRUE(sv.network->IsShowing());
    EXPECT_EQ(host->SceneName(), "ClearScene");
    EXPECT_EQ(NextScene(8 * 60), c.landsOn);
    EXPECT_EQ(Stored("nowExp"), c.nowExp);
    EXPECT_EQ(Stored("expLevel"), 2);
    EXPECT_EQ(sv.network->shownCount(eng::AdSlot::Rewarded), 1);
    EXPECT_EQ(sv.network->shownCount(eng::AdSlot::Interstitial), 0);
  }
}

TEST_F(Wired, TheRetryAfterALostBattleLoadsTheSameQuestOnlyAfterAWatchedAd) {
  struct Case {
    const char* name;
    eng::AdSettings ads;
    const char* landsOn;
    int shown;
  };
  for (const Case& c :
       {Case{"watched", Ads(), "LoadScene", 1}, Case{"skipped", Ads(eng::AdMode::Skip), "GameOverScene", 1},
        Case{"no ad", Ads(eng::AdMode::None), "GameOverScene", 0},
        Case{"ads off", Ads(eng::AdMode::Ready, false), "GameOverScene", 0}}) {
    SCOPED_TRACE(c.name);
    Start(c.ads, 3);
    Open("GameOverScene");
    ASSERT_TRUE(host->Click("RetryButton"));
    host->StepSeconds(4);
    EXPECT_EQ(host->SceneName(), "GameOverScene");  // an ad runs 5 seconds
    EXPECT_EQ(NextScene(4 * 60), c.landsOn);
    EXPECT_EQ(AdsShown(), c.shown);
    EXPECT_EQ(QuestManager::characterNumber(host->engine()), 3);
    if (host->SceneName() == "LoadScene") {
      EXPECT_EQ(Text("EnemyNo"), "No.3");
    }
  }
}

TEST_F(Wired, LeavingAResultScreenOffersAnInterstitialOnAboutHalfOfThePresses) {
  struct Case {
    const char* scene;
    const char* button;
    const char* to;
    bool offers;
  };
  const Case cases[] = {
      {"ClearScene", "ToQuestButton", "QuestScene", true},
      {"ClearScene", "ToTitleButton", "TitleScene", true},
      {"gacha2Scene", "ToGachaButton", "GachaScene", true},
      {"gacha2Scene", "ToTitleButton", "TitleScene", true},
      {"GameOverScene", "ToQuestButton", "QuestScene", false},
      {"GameOverScene", "ToTitleButton", "TitleScene", false},
      {"TitleScene", "MenuButton", "MenuScene", false},
      {"MenuScene", "PracticeButton", "PracticeScene", false},
      {"QuestScene", "BackButton", "TitleScene", false},
  };
  Start();
  std::vector<std::string> calls;
  host->engine().SetMediatedAds(std::make_unique<adtest::FakeMediatedAds>(&calls));
  host->engine().SetVideoAds(std::make_unique<adtest::FakeVideoAds>(&calls));
  constexpr int kPresses = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    int shown = 0;
    for (int i = 0; i < kPresses; ++i) {
      Open(c.scene);
      calls.clear();
      Go(c.button, c.to);  // with or without an ad, in the same press
      shown += static_cast<int>(std::count(calls.begin(), calls.end(), "M.ShowInterstitialAd"));
    }
    if (c.offers) {
      EXPECT_GT(shown, 0);
      EXPECT_LT(shown, kPresses);
    } else {
      EXPECT_EQ(shown, 0);
    }
  }
}

TEST_F(Wired, TheMenuScreensAskForTheBannerAndItStaysUpOnEveryScreenAfter) {
  Start();
  std::vector<std::string> withBanner;
  for (const std::string& n : host->engine().scenes().Names()) {
    Open(n);
    if (host->FindComponent<BannerManager>()) withBanner.push_back(n);
  }
  std::sort(withBanner.begin(), withBanner.end());
  EXPECT_EQ(withBanner,
            (std::vector<std::string>{"ClearScene", "GachaScene", "GameOverScene", "MenuScene", "QuestScene",
                                      "SettingsScene", "TitleScene", "gacha2Scene"}));
  // The game never takes the banner down: the loading screen and the battles have it too.
  for (const char* n : {"LoadScene", "PlayScene", "PracticeScene"}) {
    Open(n);
    EXPECT_TRUE(sv.network->IsBannerShown()) << n;
  }
}

}  // namespace
