// Start-up, the loading screen and the small scene-flow helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/awake_manager.hpp"
#include "flow/back_key.hpp"
#include "flow/loading.hpp"
#include "flow/loading_bar.hpp"
#include "flow/my_canvas.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/mobile_services.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"

namespace {

using eng::Scene;
using eng::SceneDef;
using eng::TestHost;

void RegisterEmpty(TestHost& host, const std::string& name, std::vector<std::string> assets = {}) {
  host.engine().scenes().Register(name, SceneDef{[](Scene& s) { s.CreateObject("Marker"); }, std::move(assets)});
}

TEST(AwakeManagerTest, InitialisesServicesOnCreationAndLoadsAfterFourEndOfFrameWaits) {
  TestHost host;
  RegisterEmpty(host, "TitleScene");
  host.engine().scenes().Register(
      "AwakeScene", SceneDef{[](Scene& s) { s.CreateObject("Awake")->AddComponent<AwakeManager>("TitleScene"); }, {}});
  ASSERT_TRUE(host.Load("AwakeScene"));
  EXPECT_TRUE(host.engine().mobileServices().IsInitialized());  // at creation, before any frame

  host.Step(3);
  EXPECT_EQ(host.SceneName(), "AwakeScene");
  host.Step();
  EXPECT_EQ(host.SceneName(), "TitleScene");

  // A later start-up scene in the same run finds the services up and leaves them be.
  ASSERT_TRUE(host.Load("AwakeScene"));
  EXPECT_EQ(host.engine().mobileServices().initCount(), 1);
  host.Step(4);
  EXPECT_EQ(host.SceneName(), "TitleScene");
}

// A loading screen whose label and bar are visible to the test.
struct LoadingFixture : ::testing::Test {
  TestHost host;
  float waitSec = 1;
  float cycle = 1;
  void Open(std::vector<std::string> nextAssets = {}) {
    RegisterEmpty(host, "PlayScene", std::move(nextAssets));
    host.BuildScene("LoadScene", [this](Scene& s) {
      auto* label = s.CreateObject("LoadingText")->AddComponent<eng::TextLabel>();
      auto* bar = s.CreateObject("Bar")->AddComponent<eng::Slider>();
      auto* loading = s.CreateObject("Loading")->AddComponent<Loading>();
      loading->loadingText = label;
      loading->waitSec = waitSec;
      loading->cycle = cycle;
      auto* lb = s.CreateObject("BarDriver")->AddComponent<LoadingBar>();
      lb->loading = loading;
      lb->bar = bar;
    });
  }
  std::string Label() { return host.Find("LoadingText")->GetComponent<eng::TextLabel>()->text; }
  float Bar() { return host.Find("Bar")->GetComponent<eng::Slider>()->value; }
};

TEST_F(LoadingFixture, ReadyLoadStartsTheWaitInItsFirstFrame) {
  waitSec = 0.5f;
  Open();  // nothing to prepare: the load stands at 0.9 at once
  host.Step(30);
  EXPECT_EQ(host.SceneName(), "LoadScene");
  host.Step();  // 0.5 s after the first frame
  EXPECT_EQ(host.SceneName(), "PlayScene");
}

TEST_F(LoadingFixture, ZeroWaitSwitchesOneWaitAfterTheProgressTest) {
  waitSec = 0;
  Open();
  host.Step();
  EXPECT_EQ(host.SceneName(), "LoadScene");
  host.Step();
  EXPECT_EQ(host.SceneName(), "PlayScene");
}

TEST_F(LoadingFixture, HeldBackLoadWaitsAtNinetyPercentThenSwitches) {
  for (const char* n : {"a", "b", "c", "d"})
    host.engine().assets().RegisterSprite(n, [] { return eng::Sprite{}; });
  waitSec = 0;
  Open({"a", "b", "c", "d"});  // two are prepared per frame
  host.Step(2);
  EXPECT_FLOAT_EQ(Bar(), 0.5f);  // the bar read 0.45 of 0.9 during this frame
  EXPECT_TRUE(host.engine().assets().IsPrepared("d"));
  host.Step();  // this frame's test sees 0.9 and waits 0 s; activation is still held back
  EXPECT_EQ(host.SceneName(), "LoadScene");
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  host.Step();
  EXPECT_EQ(host.SceneName(), "PlayScene");
}

TEST_F(LoadingFixture, UnknownTargetKeepsTheLoadingScreen) {
  host.BuildScene("LoadScene", [](Scene& s) {
    s.CreateObject("Loading")->AddComponent<Loading>()->nextStageName = "NoSuchScene";
  });
  host.Step(120);
  EXPECT_EQ(host.SceneName(), "LoadScene");
  EXPECT_TRUE(host.engine().log().Contains("LoadSceneInBackground: no scene named 'NoSuchScene' is registered"));
}

TEST_F(LoadingFixture, LabelTakesTurnsAndShowsTheShorterTextOnABoundary) {
  // cycle 5 and half-second frames: the boundaries 1, 2, 3, 4, 5 are hit exactly.
  cycle = 5;
  waitSec = 100;
  Open();
  host.SetFrameSeconds(0.5);
  const std::vector<std::string> expected = {
      "Now loading",    "Now loading",     // 0.5, 1.0
      "Now loading.",   "Now loading.",    // 1.5, 2.0
      "Now loading..",  "Now loading..",   // 2.5, 3.0
      "Now loading...", "Now loading...",  // 3.5, 4.0
      "Now loading...",                    // 4.5: reset, the text stays
      "Now loading",                       // 0.5 of the next turn
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    host.Step();
    EXPECT_EQ(Label(), expected[i]) << "frame " << i + 1;
  }
}

TEST_F(LoadingFixture, OneLongFrameFromTheLastFifthPastTheCycleStopsTheLabel) {
  waitSec = 100;
  Open();
  host.SetFrameSeconds(0.25);
  host.Step(3);  // 0.75
  EXPECT_EQ(Label(), "Now loading...");
  host.SetFrameSeconds(0.5);
  host.Step();  // 1.25: beyond the cycle, no reset
  host.SetFrameSeconds(0.25);
  host.Step(8);
  EXPECT_EQ(Label(), "Now loading...");
  EXPECT_FLOAT_EQ(host.FindComponent<Loading>()->elapsedInCycle(), 3.25f);
}

TEST(MyCanvasTest, SwitchesTheFirstDirectChildOfTheCanvasThatStartedLast) {
  TestHost host;
  MyCanvas::SetActive(host.engine(), "Panel", false);  // nothing remembered yet: nothing happens
  host.BuildScene("S", [](Scene& s) {
    auto* c1 = s.CreateObject("Canvas1");
    c1->AddComponent<eng::Canvas>();
    c1->AddComponent<MyCanvas>();
    s.CreateObject("Panel", c1);
    auto* c2 = s.CreateObject("Canvas2");
    c2->AddComponent<eng::Canvas>();
    c2->AddComponent<MyCanvas>();
    s.CreateObject("Panel", c2);
    s.CreateObject("Panel", c2);
    auto* deep = s.CreateObject("Holder", c2);
    s.CreateObject("Deep", deep);
  });
  host.Step();
  auto& c1 = *host.scene()->Find("Canvas1");
  auto& c2 = *host.scene()->Find("Canvas2");

  MyCanvas::SetActive(host.engine(), "Panel", false);
  EXPECT_TRUE(c1.children()[0]->activeSelf());
  EXPECT_FALSE(c2.children()[0]->activeSelf());
  EXPECT_TRUE(c2.children()[1]->activeSelf());  // only the first match
  MyCanvas::SetActive(host.engine(), "Deep", false);           // grandchildren are not searched
  EXPECT_TRUE(c2.children()[2]->children()[0]->activeSelf());
  MyCanvas::SetActive(host.engine(), "panel", true);  // case matters
  EXPECT_FALSE(c2.children()[0]->activeSelf());

  // After a scene change the old canvas is gone; the call finds nothing instead of a dead canvas.
  RegisterEmpty(host, "Other");
  host.engine().scenes().LoadScene("Other");
  host.Step();
  EXPECT_FALSE(MyCanvas::_canvas(host.engine()));
  MyCanvas::SetActive(host.engine(), "Marker", false);
  EXPECT_TRUE(host.Find("Marker")->activeSelf());
}

TEST(BackKeyTest, EscapeBackAndThePadsBLoadTheParentAndTheTopScreenAsksTheHost) {
  TestHost host;
  RegisterEmpty(host, "TitleScene");
  host.engine().scenes().Register(
      "Menu", SceneDef{[](Scene& s) { s.CreateObject("Back")->AddComponent<BackKey>("TitleScene"); }, {}});
  for (eng::Key k : {eng::Key::Escape, eng::Key::Back, eng::Key::PadB}) {
    ASSERT_TRUE(host.Load("Menu"));
    host.Step();
    host.KeyDown(eng::Key::Left);  // other keys do nothing
    host.Step();
    EXPECT_EQ(host.SceneName(), "Menu");
    host.KeyDown(k);
    host.Step();
    EXPECT_EQ(host.SceneName(), "TitleScene");
  }

  host.BuildScene("Top", [](Scene& s) { s.CreateObject("Back")->AddComponent<BackKey>(); });
  host.Step();
  host.KeyDown(eng::Key::Escape);
  host.Step();  // no quit handler: nothing happens
  EXPECT_EQ(host.SceneName(), "Top");
  int quits = 0;
  host.engine().quitHandler = [&] { ++quits; };
  host.KeyDown(eng::Key::Back);
  host.Step();
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(host.SceneName(), "Top");
}

}  // namespace
