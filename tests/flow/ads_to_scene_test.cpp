// The scene-change button's ads: which variant a press runs, the chance draw, what each variant
// asks of the two ad services, and how the end of a rewarded ad changes the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_ads.hpp"
#include "flow/to_scene.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/ad_overlay.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"

namespace {

using eng::Scene;
using eng::SceneDef;
using eng::TestHost;
using Calls = std::vector<std::string>;
using AdType = ToScene::AdType;

using adtest::kCompleted;
using adtest::kSkipped;

// The tests fill this by position, so the member order is part of every brace list: {true, false,
// AdType::rewardAd} sets m, v and type and leaves a 1-in-1 chance and the scene "Next".
struct ButtonSetup {
  bool m = false, v = false;
  AdType type = AdType::interstitialAd;
  int denominator = 1, numerator = 1;
  std::string scene = "Next";
};

// The engine owns both fakes and the scene owns the buttons; the raw pointers here are only for
// setting and reading them. Both fakes write into the one calls list, so a test can compare the
// order of calls across the two services.
struct ToSceneTest : ::testing::Test {
  TestHost host;
  Calls calls;
  adtest::FakeMediatedAds* mediated = nullptr;
  adtest::FakeVideoAds* video = nullptr;
  // In the order of the setups given to Build. A scene change destroys the buttons, so after a
  // press that loaded, Build has to run before one is used again.
  std::vector<ToScene*> buttons;

  void SetUp() override {
    for (const char* n : {"Next", "Other"})
      host.engine().scenes().Register(n, SceneDef{[](Scene& s) { s.CreateObject("Marker"); }, {}});
    auto m = std::make_unique<adtest::FakeMediatedAds>(&calls);
    auto v = std::make_unique<adtest::FakeVideoAds>(&calls);
    // The raw pointers are taken before the moves below, which leave m and v null.
    mediated = m.get();
    video = v.get();
    host.engine().SetMediatedAds(std::move(m));
    host.engine().SetVideoAds(std::move(v));
  }
  // A menu scene with one ToScene per setup.
  void Build(std::vector<ButtonSetup> setups) {
    buttons.clear();
    host.BuildScene("Menu", [&](Scene& s) {
      for (const ButtonSetup& c : setups) {
        auto* t = s.CreateObject("Button")->AddComponent<ToScene>();
        t->sceneName = c.scene;
        t->CheckIfUseAdMob = c.m;
        t->CheckIfUseVideoAd = c.v;
        t->adType = c.type;
        t->denominator = c.denominator;
        t->numerator = c.numerator;
        buttons.push_back(t);
      }
    });
  }
  // Presses the button and runs the frame that carries out a requested scene change.
  std::string Press(ToScene* t) {
    // Only what this press causes is compared, not calls left from an earlier one.
    calls.clear();
    t->ToSceneDown();
    host.Step();
    return host.SceneName();
  }
  // A reference to the live log: a test that wants to know what was added has to copy the size
  // first.
  const std::vector<eng::LogLine>& log() { return host.engine().log().lines(); }
};

TEST_F(ToSceneTest, DispatchRunsTheVariantOfTheFlagsAndAdType) {
  // Neither of the two named types. With a service flag set it must ask nothing and stay on the
  // menu; with no flag set the scene still loads.
  const AdType other = static_cast<AdType>(7);
  struct Case {
    bool m, v;
    AdType type;
    Calls expected;
    bool loads;
  };
  // Everything is ready here, so a row shows the first choice of its variant: with both flags set
  // the mediated service is asked and the direct one is not. Interstitial rows load with the press
  // itself; rewarded rows stay, because their change waits for the end of the ad.
  const Case cases[] = {
      {false, false, AdType::interstitialAd, {}, true},
      {false, false, AdType::rewardAd, {}, true},
      {false, false, other, {}, true},
      {true, true, AdType::interstitialAd, {"M.IsInterstitialAdReady", "M.ShowInterstitialAd"}, true},
      {true, false, AdType::interstitialAd, {"M.IsInterstitialAdReady", "M.ShowInterstitialAd"}, true},
      {false, true, AdType::interstitialAd, {"V.IsReady()", "V.Show()"}, true},
      {true, true, AdType::rewardAd, {"M.IsRewardedAdReady", "M.ShowRewardedAd"}, false},
      {true, false, AdType::rewardAd, {"M.IsRewardedAdReady", "M.ShowRewardedAd"}, false},
      {false, true, AdType::rewardAd, {"V.IsReady(rewardedVideo)", "V.Show(rewardedVideo)+cb"}, false},
      {true, true, other, {}, false},
      {false, true, other, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + std::to_string(c.v) + " type " + std::to_string(static_cast<int>(c.type)));
    // A fresh menu for each case, since a case that loaded has left the scene its button lived in.
    Build({{c.m, c.v, c.type}});
    EXPECT_EQ(Press(buttons[0]), c.loads ? "Next" : "Menu");
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(ToSceneTest, AnAdThatIsNotReadyIsNeverRequestedAndEachVariantFallsBackAsDesigned) {
  struct Case {
    const char* name;
    ButtonSetup setup;
    bool interstitialReady, rewardedReady, videoReady;
    Calls expected;
    bool loads;
  };
  const ButtonSetup both{true, true}, admob{true, false}, vid{false, true};
  const ButtonSetup rewBoth{true, true, AdType::rewardAd}, rewAdmob{true, false, AdType::rewardAd},
      rewVid{false, true, AdType::rewardAd};
  // Where a service or ad kind must not be used, it is mostly set ready, so a wrong choice would
  // show up as an extra call. "mediated only: not ready", for one, has the direct service ready
  // and still expects a single call.
  const Case cases[] = {
      {"both: mediated ready, direct never asked", both, true, true, true, {"M.IsInterstitialAdReady", "M.ShowInterstitialAd"}, true},
      {"both: falls back to direct", both, false, true, true, {"M.IsInterstitialAdReady", "V.IsReady()", "V.Show()"}, true},
      {"both: nothing ready", both, false, true, false, {"M.IsInterstitialAdReady", "V.IsReady()"}, true},
      {"mediated only: not ready", admob, false, true, true, {"M.IsInterstitialAdReady"}, true},
      {"direct only: not ready", vid, true, true, false, {"V.IsReady()"}, true},
      {"rewarded both: falls back to direct", rewBoth, true, false, true,
       {"M.IsRewardedAdReady", "V.IsReady(rewardedVideo)", "V.Show(rewardedVideo)+cb"}, false},
      {"rewarded both: nothing ready", rewBoth, true, false, false, {"M.IsRewardedAdReady", "V.IsReady(rewardedVideo)"}, false},
      {"rewarded mediated: not ready", rewAdmob, true, false, true, {"M.IsRewardedAdReady"}, false},
      {"rewarded direct: not ready", rewVid, true, true, false, {"V.IsReady(rewardedVideo)"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mediated->interstitialReady = c.interstitialReady;
    mediated->rewardedReady = c.rewardedReady;
    // One switch covers both placements; which of them was asked for is seen in the recorded call.
    video->defaultReady = video->rewardedReady = c.videoReady;
    Build({c.setup});
    EXPECT_EQ(Press(buttons[0]), c.loads ? "Next" : "Menu");
    EXPECT_EQ(calls, c.expected);
  }

  // Without any ad service the interstitial buttons still change scenes.
  host.engine().SetMediatedAds(nullptr);
  host.engine().SetVideoAds(nullptr);
  // The rewarded button goes first: with no service there is no ad to finish, so its press must
  // leave the menu standing.
  Build({both, rewBoth});
  EXPECT_EQ(Press(buttons[1]), "Menu");
  Build({both, rewBoth});
  EXPECT_EQ(Press(buttons[0]), "Next");
}

TEST_F(ToSceneTest, ChanceDrawIsUniformOverOneToDenominatorMinusOneOncePerPress) {
  struct Case {
    int denominator, numerator;
  };
  // The draw r runs from 1 to denominator - 1, and the ad shows when r <= numerator. So 3/1 draws
  // 1 or 2 and shows half the time, 5/2 draws 1 to 4 and also shows half, 10/9 draws 1 to 9 and
  // always shows, and 3/0 never does.
  for (const Case c : {Case{3, 1}, Case{1, 1}, Case{5, 2}, Case{3, 0}, Case{10, 9}}) {
    SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
    Build({{true, false, AdType::interstitialAd, c.denominator, c.numerator}});
    // The engine's random numbers, as the press will draw them: one draw per press, none for 1.
    eng::Random predict;
    // Equal seeds make predict yield the same sequence as the engine's generator, so each press
    // can be foretold without looking into the button.
    predict.Seed(77);
    host.engine().random().Seed(77);
    int shown = 0, expected = 0;
    // No frame runs inside this loop, so the scene changes the presses request are not carried out
    // and buttons[0] stays valid for all 300.
    for (int i = 0; i < 300; ++i) {
      calls.clear();
      buttons[0]->ToSceneDown();
      const int r = c.denominator == 1 ? 1 : predict.Range(1, c.denominator);
      // The comparison adds 0 or 1. For 5/2, draws of 1 and 2 count and 3 and 4 do not.
      expected += r <= c.numerator;
      shown += calls == Calls{"M.IsInterstitialAdReady", "M.ShowInterstitialAd"};
      if (c.numerator == 0) {
        EXPECT_TRUE(calls.empty());  // not even asked
      }
    }
    // A press that drew twice would run ahead of predict, and from there on the two counts would
    // drift apart.
    EXPECT_EQ(shown, expected);
    // Half of 300 is 150 and a third is 100, so the band from 120 to 180 tells the two readings of
    // "1 in 3" apart.
    if (c.denominator == 3 && c.numerator == 1) {
      EXPECT_GT(shown, 120);  // half of the presses, not a third
      EXPECT_LT(shown, 180);
    }
    // Reached by 1/1 and by 10/9, where 9 >= 10 - 1 leaves no draw that could fail.
    if (c.denominator == 1 || c.numerator >= c.denominator - 1) {
      EXPECT_EQ(shown, 300);
    }
  }
}

// With 0 taken as 1, a numerator of 1 shows the ad on every press, so the result does not depend
// on a seed.
TEST_F(ToSceneTest, DenominatorBelowOneCountsAsOneAndSaysSo) {
  Build({{true, false, AdType::interstitialAd, 0, 1}});
  EXPECT_EQ(Press(buttons[0]), "Next");
  EXPECT_EQ(calls, (Calls{"M.IsInterstitialAdReady", "M.ShowInterstitialAd"}));
  bool said = false;
  // The whole log is searched, because the error need not be its last line.
  for (auto& l : log()) said = said || (l.level == eng::LogLevel::Error && l.text.find("denominator 0") != std::string::npos);
  EXPECT_TRUE(said);
}

TEST_F(ToSceneTest, DirectRewardedResultsAreLoggedAndOnlyFinishedChangesTheScene) {
  struct Case {
    eng::ShowResult result;
    const char* line;
    eng::LogLevel level;
    bool loads;
  };
  const Case cases[] = {
      {eng::ShowResult::Failed, "The ad failed to be shown.", eng::LogLevel::Error, false},
      {eng::ShowResult::Skipped, "The ad was skipped before reaching the end.", eng::LogLevel::Info, false},
      {eng::ShowResult::Finished, "The ad was successfully shown.", eng::LogLevel::Info, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Build({{false, true, AdType::rewardAd}});
    // The press only puts the ad up. The test then plays the service and ends the ad by calling
    // the stored callback itself.
    EXPECT_EQ(Press(buttons[0]), "Menu");
    // Stops the test here if no callback was handed over, since calling an empty std::function
    // throws.
    ASSERT_TRUE(video->lastCallback);
    const std::size_t before = log().size();
    video->lastCallback(c.result);
    // Exactly one line per result, written during the callback; the scene follows only in the next
    // frame.
    ASSERT_EQ(log().size(), before + 1);
    EXPECT_EQ(log().back().text, c.line);
    EXPECT_EQ(log().back().level, c.level);
    host.Step();
    EXPECT_EQ(host.SceneName(), c.loads ? "Next" : "Menu");
  }

  // A result that comes after the button's scene is gone is dropped.
  Build({{false, true, AdType::rewardAd}});
  Press(buttons[0]);
  // This copy outlives the button it was made for, as a slow service's callback would.
  auto late = video->lastCallback;
  host.engine().scenes().LoadScene("Other");
  host.Step();
  const std::size_t before = log().size();
  // Finished is the one result that would load "Next", so staying on "Other" with an unchanged log
  // proves that it was dropped.
  late(eng::ShowResult::Finished);
  host.Step();
  EXPECT_EQ(host.SceneName(), "Other");
  EXPECT_EQ(log().size(), before);
}

TEST_F(ToSceneTest, MediatedRewardedEventsReachEveryEnabledButtonWhateverItsSettings) {
  // A plain button and an interstitial one are subscribed as well; the last load requested wins.
  Build({{true, false, AdType::rewardAd, 1, 1, "Next"}, {false, false, AdType::interstitialAd, 1, 1, "Other"}});
  // Nothing has been pressed yet: being enabled is enough for a button to hold one subscription of
  // each kind.
  EXPECT_EQ(mediated->Count(0), 2);
  EXPECT_EQ(mediated->Count(1), 2);

  mediated->Raise(1);
  host.Step();
  EXPECT_EQ(host.SceneName(), "Menu");
  // Guards the two index subtractions below, which would wrap around on a shorter log.
  ASSERT_GE(log().size(), 2u);
  EXPECT_EQ(log()[log().size() - 1].text, kSkipped);
  EXPECT_EQ(log()[log().size() - 2].text, kSkipped);

  // This leaves the first button as the only listener, so the completed event must lead to "Next"
  // and not to "Other".
  buttons[1]->SetEnabled(false);  // a disabled button hears nothing
  EXPECT_EQ(mediated->Count(0), 1);
  mediated->Raise(0);
  EXPECT_EQ(log().back().text, kCompleted);
  EXPECT_EQ(log().back().level, eng::LogLevel::Info);
  host.Step();
  EXPECT_EQ(host.SceneName(), "Next");
  EXPECT_EQ(mediated->Count(0), 0);  // the scene change unsubscribed the rest
  EXPECT_EQ(mediated->Count(1), 0);
}

// The whole road on the simulated network: the ad on screen, watched or skipped.
TEST(ToSceneSimulatedTest, RewardedButtonChangesSceneOnlyAfterTheAdWasWatchedToTheEnd) {
  TestHost host;
  auto sv = eng::InstallSimulatedServices(host.engine(), {});
  host.engine().scenes().Register("Next", SceneDef{[](Scene& s) { s.CreateObject("Marker"); }, {}});
  ToScene* t = nullptr;
  auto build = [&] {
    host.BuildScene("Menu", [&](Scene& s) {
      t = s.CreateObject("Button")->AddComponent<ToScene>();
      t->sceneName = "Next";
      t->CheckIfUseAdMob = true;
      t->adType = AdType::rewardAd;
    });
  };
  // Taps the middle of a rectangle: {10, 20, 100, 40} is hit at (60, 40). The frames afterwards
  // let the overlay take in the press and the release.
  auto tap = [&](eng::Rect r) {
    const eng::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    host.Press(c);
    host.Release(c);
    host.Step(2);
  };
  build();
  t->ToSceneDown();
  // One second in, the ad is still running and can be skipped.
  host.StepSeconds(1);
  tap(sv.network->overlay().SkipButtonRect());
  host.Step(2);
  EXPECT_EQ(host.SceneName(), "Menu");
  EXPECT_EQ(host.engine().log().lines().back().text, kSkipped);

  // The same button again: a skipped ad leaves the menu and the button usable for another try.
  t->ToSceneDown();
  // Long enough to watch the ad out, yet the menu stays until the close button is tapped.
  host.StepSeconds(5);
  EXPECT_EQ(host.SceneName(), "Menu");
  tap(sv.network->overlay().CloseButtonRect());
  host.Step();
  EXPECT_EQ(host.SceneName(), "Next");
  EXPECT_EQ(host.engine().log().lines().back().text, kCompleted);
}

}  // namespace
