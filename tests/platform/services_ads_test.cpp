// The simulated ad network: readiness, the ad overlay's countdown and buttons, the events and
// results (on the main thread, between frames), the banner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/sim_mediated_ads.hpp"
#include "platform/services/sim_video_ads.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"
#include "platform/ui/layout_box.hpp"
#include "recording_renderer.hpp"
#include "scenes/screen_rects.hpp"

namespace {

using eng::AdMode;
using eng::AdSettings;
using eng::AdSlot;
using eng::Rect;
using eng::Scene;
using eng::ShowResult;
using eng::TestHost;
using eng::Vec2;

using screen_rects::Centre;

struct AdsTest : ::testing::Test {
  TestHost host;
  eng::SimulatedServices sv;
  int sceneClicks = 0;

  void SetUp() override {
    // A scene whose whole screen is one button: it shows whether input reached the scene.
    host.BuildScene("S", [this](Scene& s) {
      auto* o = s.CreateObject("Everywhere", nullptr, {540, 960});
      o->AddComponent<eng::LayoutBox>(Vec2{1080, 1920});
      o->AddComponent<eng::Button>()->AddListener([this] { ++sceneClicks; });
    });
    Install({});
  }
  void Install(AdSettings s) { sv = eng::InstallSimulatedServices(host.engine(), std::move(s)); }
  eng::AdOverlay& ad() { return sv.network->overlay(); }
  // Press in one frame, release in the next: the release frame is the last one run.
  void Tap(Vec2 p) {
    host.Press(p);
    host.Step();
    host.Release(p);
    host.Step();
  }
  void WatchToTheEnd() { host.StepSeconds(5.0); }
};

struct EventLog {
  std::vector<std::string> lines;
  eng::AdEventHandler Handler(const std::string& tag) {
    return [this, tag](const std::string& network, const std::string& location) {
      lines.push_back(tag + ":" + network + "/" + location);
    };
  }
};

TEST_F(AdsTest, ReadinessFollowsModePlayerSwitchAndFill) {
  struct Case {
    AdMode mode;
    bool enabled;
    double fill;
    bool ready;
  };
  const Case cases[] = {
      {AdMode::Ready, true, 1.0, true},  {AdMode::Skip, true, 1.0, true},  {AdMode::Fail, true, 1.0, true},
      {AdMode::None, true, 1.0, false},  {AdMode::Ready, false, 1.0, false}, {AdMode::Ready, true, 0.0, false},
  };
  for (const Case& c : cases) {
    AdSettings s;
    s.mode = c.mode;
    s.adsEnabled = c.enabled;
    s.fillRate = c.fill;
    Install(s);
    SCOPED_TRACE(std::string(eng::AdModeName(c.mode)) + (c.enabled ? " on" : " off") + " fill " + std::to_string(c.fill));
    EXPECT_EQ(sv.ads->IsInterstitialAdReady(), c.ready);
    EXPECT_EQ(sv.ads->IsRewardedAdReady(), c.ready);
    EXPECT_EQ(sv.video->IsReady(), c.ready);
    EXPECT_EQ(sv.video->IsReady("rewardedVideo"), c.ready);
    EXPECT_FALSE(sv.video->IsReady("someOtherPlacement"));
  }

  // A fill rate of one half fills about half of the loads; a filled slot stays filled.
  AdSettings half;
  half.fillRate = 0.5;
  int filled = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    half.seed = static_cast<std::uint64_t>(seed);
    eng::SimulatedAdNetwork net(host.engine(), half);
    if (net.IsReady(AdSlot::Rewarded)) {
      ++filled;
      EXPECT_TRUE(net.IsReady(AdSlot::Rewarded));
    }
  }
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
}

TEST_F(AdsTest, ThePlayersAdsOptionIsKeptAcrossRunsInTheSettingsFolder) {
  char tmpl[] = "/tmp/pb_ads_settings_XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  // A run of the game: its settings kept in the folder, the services installed.
  auto run = [&dir](eng::TestHost& h) {
    h.engine().settings().UseStore(std::make_unique<eng::ProgressStore>(h.engine().log(), dir / "settings"));
    return eng::InstallSimulatedServices(h.engine(), AdSettings{});
  };
  sv = run(host);
  EXPECT_TRUE(sv.network->adsEnabled());  // a first run shows ads
  host.engine().settings().Set(eng::setting_keys::kAdsEnabled, false);
  EXPECT_FALSE(sv.network->adsEnabled());
  EXPECT_FALSE(sv.ads->IsRewardedAdReady());
  {
    eng::TestHost next;  // the next run of the game
    auto again = run(next);
    EXPECT_FALSE(again.network->adsEnabled());
    EXPECT_FALSE(again.ads->IsInterstitialAdReady());
    next.engine().settings().Set(eng::setting_keys::kAdsEnabled, true);
  }
  eng::TestHost third;
  EXPECT_TRUE(run(third).network->adsEnabled());
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(AdsTest, RewardedAdWatchedToTheEndAndClosedReachesEverySubscriberInTheNextFrame) {
  EventLog ev;
  sv.ads->SubscribeRewardedAdCompleted(ev.Handler("a"));
  sv.ads->SubscribeRewardedAdCompleted(ev.Handler("b"));
  sv.ads->SubscribeRewardedAdSkipped(ev.Handler("skipped"));
  sv.ads->SubscribeInterstitialAdCompleted(ev.Handler("interstitial"));
  eng::drawtest::RecordingRenderer rec;
  host.SetRenderer(&rec);

  ASSERT_TRUE(sv.ads->IsRewardedAdReady());
  sv.ads->ShowRewardedAd();
  EXPECT_TRUE(ad().isOpen());
  EXPECT_FALSE(sv.ads->IsRewardedAdReady());  // one ad on screen at a time
  host.Step();
  EXPECT_EQ(ad().CountdownShown(), 5);
  EXPECT_TRUE(ad().SkipAvailable());
  EXPECT_FALSE(ad().CloseEnabled());
  auto texts = [&] {
    std::vector<std::string> out;
    for (auto& c : rec.Of(eng::drawtest::DrawKind::Text)) out.push_back(c.text);
    return out;
  };
  EXPECT_NE(std::find(texts().begin(), texts().end(), "スキップ"), texts().end());
  EXPECT_NE(std::find(texts().begin(), texts().end(), "5"), texts().end());

  // The close button of a rewarded ad comes only at the end.
  Tap(Centre(ad().CloseButtonRect()));
  EXPECT_TRUE(ad().isOpen());
  WatchToTheEnd();
  EXPECT_EQ(ad().CountdownShown(), 0);
  EXPECT_FALSE(ad().SkipAvailable());
  EXPECT_TRUE(ad().CloseEnabled());
  EXPECT_NE(std::find(texts().begin(), texts().end(), "報酬を獲得しました"), texts().end());

  Tap(Centre(ad().CloseButtonRect()));
  EXPECT_FALSE(ad().isOpen());
  EXPECT_TRUE(ev.lines.empty());  // closed inside the frame; the news comes between frames
  host.Step();
  EXPECT_EQ(ev.lines, (std::vector<std::string>{"a:SimNetwork/Default", "b:SimNetwork/Default"}));
  EXPECT_EQ(sceneClicks, 0);  // neither the taps on the ad nor the closing one reached the scene
  host.Step(3);
  EXPECT_EQ(ev.lines.size(), 2u);
}

TEST_F(AdsTest, RewardedAdSkippedBeforeTheEndReportsSkipped) {
  EventLog ev;
  sv.ads->SubscribeRewardedAdCompleted(ev.Handler("completed"));
  sv.ads->SubscribeRewardedAdSkipped(ev.Handler("skipped"));
  sv.ads->ShowRewardedAd();
  host.StepSeconds(2.0);
  Tap(Centre(ad().SkipButtonRect()));
  EXPECT_FALSE(ad().isOpen());
  host.Step();
  EXPECT_EQ(ev.lines, std::vector<std::string>{"skipped:SimNetwork/Default"});

  // Skip mode: rewarded ads skip themselves a moment after they open.
  AdSettings skip;
  skip.mode = AdMode::Skip;
  Install(skip);
  ev.lines.clear();
  sv.ads->SubscribeRewardedAdCompleted(ev.Handler("completed"));
  sv.ads->SubscribeRewardedAdSkipped(ev.Handler("skipped"));
  sv.ads->ShowRewardedAd();
  host.StepSeconds(0.5);
  EXPECT_TRUE(ad().isOpen());
  host.StepSeconds(0.6);
  EXPECT_EQ(ev.lines, std::vector<std::string>{"skipped:SimNetwork/Default"});
}

TEST_F(AdsTest, InterstitialClosesOnlyAfterItsCountdown) {
  EventLog ev;
  sv.ads->SubscribeInterstitialAdCompleted(ev.Handler("closed"));
  sv.ads->SubscribeRewardedAdCompleted(ev.Handler("rewarded"));
  sv.ads->ShowInterstitialAd();
  host.StepSeconds(1.0);
  EXPECT_EQ(ad().CountdownShown(), 4);
  EXPECT_FALSE(ad().SkipAvailable());
  Tap(Centre(ad().CloseButtonRect()));
  EXPECT_TRUE(ad().isOpen());
  host.StepSeconds(4.0);
  EXPECT_EQ(ad().CountdownShown(), 0);
  Tap(Centre(ad().CloseButtonRect()));
  host.Step();
  EXPECT_EQ(ev.lines, std::vector<std::string>{"closed:SimNetwork/Default"});
  EXPECT_EQ(sceneClicks, 0);

  // Unattended runs: the ad closes itself at the end of its countdown.
  AdSettings unattended;
  unattended.autoClose = true;
  Install(unattended);
  ev.lines.clear();
  sv.ads->SubscribeInterstitialAdCompleted(ev.Handler("closed"));
  sv.ads->ShowInterstitialAd();
  host.StepSeconds(5.0);
  host.Step();
  EXPECT_EQ(ev.lines, std::vector<std::string>{"closed:SimNetwork/Default"});
}

// Without a pointer: the ad takes the keys (the scene's focus ring sees none of them), Enter, Space
// or the pad's A press the one button it shows, and Escape or the pad's B do the same.
TEST_F(AdsTest, KeysAndAPadPressTheButtonTheAdShowsAndNoneReachesTheScene) {
  host.scene()->CreateObject("FocusRing")->AddComponent<eng::FocusRing>();
  EventLog ev;
  sv.ads->SubscribeRewardedAdCompleted(ev.Handler("completed"));
  sv.ads->SubscribeRewardedAdSkipped(ev.Handler("skipped"));
  sv.ads->SubscribeInterstitialAdCompleted(ev.Handler("closed"));
  const struct {
    eng::Key key;
    bool rewarded;
    double after;
    const char* says;
  } cases[] = {{eng::Key::Enter, true, 2.0, "skipped"},  {eng::Key::PadA, true, 5.0, "completed"},
               {eng::Key::Space, false, 5.0, "closed"},  {eng::Key::PadB, true, 1.0, "skipped"},
               {eng::Key::PadB, false, 5.0, "closed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(eng::KeyName(c.key));
    ev.lines.clear();
    if (c.rewarded)
      sv.ads->ShowRewardedAd();
    else
      sv.ads->ShowInterstitialAd();
    host.StepSeconds(c.after);
    ASSERT_TRUE(ad().isOpen());
    host.KeyDown(c.key);
    host.Step();
    EXPECT_FALSE(ad().isOpen());
    host.Step();
    EXPECT_EQ(ev.lines, std::vector<std::string>{std::string(c.says) + ":SimNetwork/Default"});
  }
  // An interstitial before its countdown ends shows no button: the keys do nothing yet.
  sv.ads->ShowInterstitialAd();
  host.StepSeconds(1.0);
  host.KeyDown(eng::Key::Enter);
  host.Step();
  EXPECT_TRUE(ad().isOpen());
  EXPECT_EQ(sceneClicks, 0);
  EXPECT_FALSE(host.FindComponent<eng::FocusRing>()->shown());
}

TEST_F(AdsTest, HandlersMayUnsubscribeAndSubscribeWhileAnEventIsDelivered) {
  std::vector<std::string> calls;
  eng::SubscriptionId self = 0, second = 0;
  self = sv.ads->SubscribeRewardedAdCompleted([&](const std::string&, const std::string&) {
    calls.push_back("first");
    sv.ads->Unsubscribe(self);  // destroys the handler that is running
    sv.ads->Unsubscribe(second);
    sv.ads->SubscribeRewardedAdCompleted([&](const std::string&, const std::string&) { calls.push_back("late"); });
  });
  second = sv.ads->SubscribeRewardedAdCompleted([&](const std::string&, const std::string&) { calls.push_back("second"); });
  sv.ads->ShowRewardedAd();
  WatchToTheEnd();
  Tap(Centre(ad().CloseButtonRect()));
  host.Step();
  // The one that left before its turn is not called; the newcomer waits for the next event.
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_EQ(sv.ads->subscriberCount(), 1u);
}

// A listener that holds its subscription and a raw pointer to itself in the handler, the way a
// careless component would: only the subscription's end keeps the handler from reaching it.
struct HeldListener : eng::Component {
  int* calls = nullptr;
  eng::AdSubscription sub;
  void Awake() override {
    sub = engine().mediatedAds()->OnRewardedAdCompleted([this](const std::string&, const std::string&) { ++*calls; });
  }
};

TEST_F(AdsTest, AHeldSubscriptionEndsWithItsHolderAndOutlivesTheService) {
  const auto closeRewarded = [&] {
    sv.ads->ShowRewardedAd();
    WatchToTheEnd();
    Tap(Centre(ad().CloseButtonRect()));
    host.Step();
  };
  int calls = 0;
  {
    eng::AdSubscription scoped = sv.ads->OnRewardedAdCompleted([&](const std::string&, const std::string&) { ++calls; });
    EXPECT_TRUE(scoped.active());
    EXPECT_EQ(sv.ads->subscriberCount(), 1u);
    eng::AdSubscription moved = std::move(scoped);  // the subscription travels, once
    EXPECT_FALSE(scoped.active());
    closeRewarded();
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(sv.ads->subscriberCount(), 0u);
  closeRewarded();
  EXPECT_EQ(calls, 1);

  // A destroyed component's handler is never called, though it captured the component itself.
  int listenerCalls = 0;
  eng::SceneObject* o = host.scene()->CreateObject("Listener");
  o->AddComponent<HeldListener>()->calls = &listenerCalls;
  closeRewarded();
  EXPECT_EQ(listenerCalls, 1);
  o->Destroy();
  host.Step();
  closeRewarded();
  EXPECT_EQ(listenerCalls, 1);
  EXPECT_EQ(sv.ads->subscriberCount(), 0u);

  // A subscription whose service went first ends quietly.
  eng::AdSubscription orphan = sv.ads->OnInterstitialAdCompleted([](const std::string&, const std::string&) {});
  Install({});  // replaces the service
  EXPECT_FALSE(orphan.active());
  orphan.Release();
}

TEST_F(AdsTest, VideoAdResultsArriveBetweenFramesNeverInsideShow) {
  enum class Act { Watch, Skip, Nothing };
  struct Case {
    const char* name;
    AdMode mode;
    std::string placement;
    Act act;
    ShowResult expected;
  };
  const Case cases[] = {
      {"rewarded watched", AdMode::Ready, "rewardedVideo", Act::Watch, ShowResult::Finished},
      {"rewarded skipped", AdMode::Ready, "rewardedVideo", Act::Skip, ShowResult::Skipped},
      {"default closed", AdMode::Ready, "", Act::Watch, ShowResult::Finished},
      {"fail mode", AdMode::Fail, "rewardedVideo", Act::Nothing, ShowResult::Failed},
      {"nothing ready", AdMode::None, "rewardedVideo", Act::Nothing, ShowResult::Failed},
      {"unknown placement", AdMode::Ready, "bonusVideo", Act::Nothing, ShowResult::Failed},
      {"skip mode", AdMode::Skip, "rewardedVideo", Act::Nothing, ShowResult::Skipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdSettings s;
    s.mode = c.mode;
    Install(s);
    std::vector<ShowResult> got;
    sv.video->Show(c.placement, eng::ShowOptions{[&](ShowResult r) { got.push_back(r); }});
    EXPECT_TRUE(got.empty());
    if (c.act == Act::Watch) {
      WatchToTheEnd();
      Tap(Centre(ad().CloseButtonRect()));
    } else if (c.act == Act::Skip) {
      host.StepSeconds(1.0);
      Tap(Centre(ad().SkipButtonRect()));
    } else if (c.mode == AdMode::Skip) {
      host.StepSeconds(1.0);
    }
    if (c.act == Act::Nothing && c.mode != AdMode::Skip) {
      EXPECT_FALSE(ad().isOpen());
    }
    host.Step();
    EXPECT_EQ(got, std::vector<ShowResult>{c.expected});
    host.Step(2);
    EXPECT_EQ(got.size(), 1u);
  }
}

TEST_F(AdsTest, BannerRunsAlongTheBottomAndKeepsOnlyPressesThatStartOnIt) {
  EXPECT_FALSE(sv.ads->IsBannerShown());
  sv.ads->ShowBannerAd(eng::BannerPosition::Bottom);
  EXPECT_TRUE(sv.ads->IsBannerShown());
  const Rect b = sv.network->banner().BannerRect();
  EXPECT_FLOAT_EQ(b.y, 0.0f);
  EXPECT_FLOAT_EQ(b.w, 1080.0f);
  EXPECT_FLOAT_EQ(b.h, 150.0f);

  eng::drawtest::RecordingRenderer rec;
  host.SetRenderer(&rec);
  host.Step();
  // Drawn above the scene: the last call of the frame lies inside the strip.
  ASSERT_FALSE(rec.calls.empty());
  EXPECT_LE(rec.calls.back().rect.y + rec.calls.back().rect.h, b.h + 1);

  Tap({540, 75});  // on the banner
  EXPECT_EQ(sceneClicks, 0);
  EXPECT_EQ(sv.network->banner().taps(), 1);
  Tap({540, 900});  // elsewhere: the scene has it
  EXPECT_EQ(sceneClicks, 1);

  // The player's switch takes it away and brings it back; nothing to serve, no banner.
  sv.network->SetAdsEnabled(false);
  EXPECT_FALSE(sv.ads->IsBannerShown());
  sv.network->SetAdsEnabled(true);
  EXPECT_TRUE(sv.ads->IsBannerShown());
  sv.network->SetMode(AdMode::None);
  EXPECT_FALSE(sv.ads->IsBannerShown());

  // Installing again takes the old overlays off the engine: one banner is drawn, not two.
  Install({});
  sv.ads->ShowBannerAd(eng::BannerPosition::Bottom);
  host.Step();
  int adTags = 0;
  for (auto& c : rec.Of(eng::drawtest::DrawKind::Text)) adTags += c.text == "広告";
  EXPECT_EQ(adTags, 1);
}

}  // namespace
