// The player away (window minimised or left, page hidden): the game's clock stands still.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"
#include "recording_renderer.hpp"

namespace {

using eng::Component;
using eng::Scene;
using eng::Task;
using eng::TestHost;

// Counts its updates and the time it saw; a sequence steps every half second.
struct Clocked : Component {
  int updates = 0;
  std::vector<double> dts;
  std::vector<double> steps;  // game time of each step
  void Start() override { StartSequence(Run()); }
  void Update() override {
    ++updates;
    dts.push_back(engine().time().deltaTimeExact());
  }
  Task Run() {
    for (;;) {
      co_await eng::Seconds(0.5);
      steps.push_back(engine().time().time());
    }
  }
};

TEST(Pause, AwayNothingMovesAndTheFirstFrameBackIsAnOrdinaryOne) {
  TestHost host;
  Clocked* c = nullptr;
  host.BuildScene("S", [&](Scene& s) { c = s.CreateObject("O")->AddComponent<Clocked>(); });
  host.StepSeconds(0.4);
  const auto frame = host.engine().time().frameCount();
  const double time = host.engine().time().time();
  const int updates = c->updates;
  ASSERT_TRUE(c->steps.empty());

  host.engine().SetPaused(true);
  EXPECT_TRUE(host.engine().audioDevice().paused());
  // A minute of frames away (the host may go on drawing): the clock, the updates and the
  // sequence's half second stay where they were, and the picture is still drawn.
  eng::drawtest::RecordingRenderer r;
  host.SetRenderer(&r);
  host.Step(3600);
  EXPECT_EQ(host.engine().time().frameCount(), frame);
  EXPECT_DOUBLE_EQ(host.engine().time().time(), time);
  EXPECT_EQ(c->updates, updates);
  EXPECT_TRUE(c->steps.empty());
  EXPECT_GT(r.frames, 0);
  host.SetRenderer(nullptr);

  // Back: the host measured the whole absence as one long frame; the game takes an ordinary one.
  host.engine().SetPaused(false);
  EXPECT_FALSE(host.engine().audioDevice().paused());
  host.SetFrameSeconds(60.0);
  host.Step();
  EXPECT_EQ(host.engine().time().frameCount(), frame + 1);
  EXPECT_DOUBLE_EQ(c->dts.back(), 1.0 / 60.0);
  EXPECT_TRUE(c->steps.empty()) << "the sequence's wait is not over by the absence";
  host.SetFrameSeconds(1.0 / 60.0);
  host.StepSeconds(0.2);
  ASSERT_EQ(c->steps.size(), 1u);
  EXPECT_NEAR(c->steps[0], 0.5, 1.0 / 60.0);
}

TEST(Pause, TheChannelGainsAndThePauseCarryOverToANewDevice) {
  TestHost host;
  host.engine().SetChannelGain(eng::AudioChannel::Music, 0.25f);
  host.engine().SetChannelGain(eng::AudioChannel::Effects, 2.0f);  // clamped
  host.engine().SetPaused(true);
  host.engine().SetAudioDevice(std::make_unique<eng::SilentAudioDevice>());
  EXPECT_FLOAT_EQ(host.engine().channelGain(eng::AudioChannel::Music), 0.25f);
  EXPECT_FLOAT_EQ(host.engine().channelGain(eng::AudioChannel::Effects), 1.0f);
  EXPECT_TRUE(host.engine().audioDevice().paused());
}

// What a held scene's components saw of the pointer.
struct PointerWatch : Component {
  int downs = 0, ups = 0;
  eng::Vec2 lastUp{};
  void Update() override {
    downs += input().GetPointerDown();
    if (input().GetPointerUp()) {
      ++ups;
      lastUp = input().pointerPosition();
    }
  }
};

// A scene of a clocked object and a button, and a panel with its own of each.
struct HeldScene {
  TestHost host;
  Clocked* scene = nullptr;
  Clocked* panelClock = nullptr;
  PointerWatch* watch = nullptr;
  eng::SceneObject* panel = nullptr;
  int sceneClicks = 0, panelClicks = 0;
  HeldScene() {
    host.BuildScene("S", [&](Scene& s) {
      eng::SceneObject* o = s.CreateObject("O");
      scene = o->AddComponent<Clocked>();
      watch = o->AddComponent<PointerWatch>();
      eng::SceneObject* b = s.CreateObject("SceneButton", nullptr, {100, 100});
      b->AddComponent<eng::LayoutBox>(eng::Vec2{100, 100});
      b->AddComponent<eng::Button>()->AddListener([this] { ++sceneClicks; });
      panel = s.CreateObject("Panel");
      panelClock = panel->AddComponent<Clocked>();
      eng::SceneObject* pb = s.CreateObject("PanelButton", panel, {500, 500});
      pb->AddComponent<eng::LayoutBox>(eng::Vec2{100, 100});
      pb->AddComponent<eng::Button>()->AddListener([this] { ++panelClicks; });
    });
  }
};

TEST(Pause, AHeldSceneStandsStillButItsPanelAndTheFramesGoOn) {
  HeldScene h;
  TestHost& host = h.host;
  host.engine().SetChannelGain(eng::AudioChannel::Music, 0.8f);
  host.StepSeconds(0.4);
  const double time = host.engine().time().time();
  const auto frame = host.engine().time().frameCount();
  const int updates = h.scene->updates;
  const int panelUpdates = h.panelClock->updates;

  host.engine().HoldScene(h.panel);
  EXPECT_TRUE(host.engine().sceneHeld());
  EXPECT_FLOAT_EQ(host.engine().audioDevice().channelGain(eng::AudioChannel::Music),
                  0.8f * eng::Engine::kHeldMusicGain);
  EXPECT_FLOAT_EQ(host.engine().channelGain(eng::AudioChannel::Music), 0.8f) << "the player's own setting";
  host.Step(600);
  EXPECT_EQ(host.engine().time().frameCount(), frame + 600) << "frames count on";
  EXPECT_DOUBLE_EQ(host.engine().time().time(), time);
  EXPECT_EQ(h.scene->updates, updates);
  EXPECT_TRUE(h.scene->steps.empty()) << "no sequence resumes";
  EXPECT_EQ(h.panelClock->updates, panelUpdates + 600);
  // Only the panel's buttons take presses.
  host.Press({100, 100});
  host.Release({100, 100});
  host.Step(2);
  host.Press({500, 500});
  host.Release({500, 500});
  host.Step(2);
  EXPECT_EQ(h.sceneClicks, 0);
  EXPECT_EQ(h.panelClicks, 1);

  // Letting go holds the rest of the frame; from the next one on the scene goes on where it was.
  host.engine().ReleaseScene();
  EXPECT_TRUE(host.engine().sceneHeld());
  host.Step();
  EXPECT_FALSE(host.engine().sceneHeld());
  EXPECT_FLOAT_EQ(host.engine().audioDevice().channelGain(eng::AudioChannel::Music), 0.8f);
  EXPECT_EQ(h.scene->updates, updates + 1);
  host.StepSeconds(0.2);
  ASSERT_EQ(h.scene->steps.size(), 1u);
  EXPECT_NEAR(h.scene->steps[0], 0.5, 1.0 / 60.0);

  // A scene change ends a hold and gives the music back.
  host.engine().HoldScene(h.panel);
  host.BuildScene("T", [](Scene& s) { s.CreateObject("X"); });
  EXPECT_FALSE(host.engine().sceneHeld());
  EXPECT_FLOAT_EQ(host.engine().audioDevice().channelGain(eng::AudioChannel::Music), 0.8f);
}

// A press the scene saw ends for it, where it last saw the pointer, however its release came:
// while the player was away (a minimised window takes the release with it) or while held.
TEST(Pause, AReleaseThatCameWhileTheSceneDidNotLookReachesItInItsNextFrame) {
  struct Case {
    const char* what;
    bool away;
  };
  for (const Case& c : {Case{"away", true}, Case{"held", false}}) {
    SCOPED_TRACE(c.what);
    HeldScene h;
    TestHost& host = h.host;
    host.Step();
    host.Press({300, 300});
    host.Step();
    host.Move({320, 340});
    host.Step();
    if (c.away)
      host.engine().SetPaused(true);
    else
      host.engine().HoldScene(h.panel);
    host.Move({700, 900});
    host.Step();
    host.Release({700, 900});
    host.Step(3);
    EXPECT_EQ(h.watch->ups, 0);
    if (c.away)
      host.engine().SetPaused(false);
    else
      host.engine().ReleaseScene();
    host.Step(2);
    EXPECT_EQ(h.watch->downs, 1);
    EXPECT_EQ(h.watch->ups, 1);
    EXPECT_EQ(h.watch->lastUp, (eng::Vec2{320, 340}));
  }

  // A finger that stays down through the pause goes on with its drag: no release is made up.
  HeldScene h;
  h.host.Step();
  h.host.Press({300, 300});
  h.host.Step();
  h.host.engine().HoldScene(h.panel);
  h.host.Step(30);
  h.host.engine().ReleaseScene();
  h.host.Step(5);
  EXPECT_EQ(h.watch->ups, 0);
}

// The first frame back from being away says so, as a key of its own: a battle pauses on it, and a
// recording of the frames keeps it.
TEST(Pause, TheFirstFrameBackCarriesThePauseKey) {
  TestHost host;
  std::vector<std::vector<eng::Key>> keys;
  host.BuildScene("S", [](Scene& s) { s.CreateObject("O"); });
  host.engine().frameListener = [&](double, const eng::InputState& in, bool) { keys.push_back(in.keysDown); };
  host.Step();
  host.engine().SetPaused(true);
  host.Step(10);
  host.engine().SetPaused(false);
  host.Step(2);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_TRUE(keys[0].empty());
  EXPECT_EQ(keys[1], std::vector<eng::Key>{eng::Key::Pause});
  EXPECT_TRUE(keys[2].empty());
}

}  // namespace
