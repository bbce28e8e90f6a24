// The player away (window minimised or left, page hidden): the game's clock stands still.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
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

}  // namespace
