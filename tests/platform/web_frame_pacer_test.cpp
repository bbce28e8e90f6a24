// The browser host's pacing of game frames on the screen's animation frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/hosts/common/frame_pacer.hpp"

namespace {

struct Paced {
  int frames = 0;
  std::vector<double> dts;
};

// Animation frames at `hz` (with a repeating jitter pattern) for `seconds`, at the requested rate.
Paced Simulate(double hz, int fps, double seconds, std::vector<double> jitterMs = {0}) {
  eng::FramePacer pacer;
  Paced r;
  const int ticks = static_cast<int>(std::lround(hz * seconds));
  for (int i = 0; i < ticks; ++i) {
    const double now = 1000.0 + i * 1000.0 / hz + jitterMs[static_cast<std::size_t>(i) % jitterMs.size()];
    double dt = -1;
    if (pacer.Due(now, fps, dt)) {
      ++r.frames;
      r.dts.push_back(dt);
    }
  }
  return r;
}

TEST(WebFramePacer, KeepsTheRequestedRateOnAnyScreen) {
  const struct {
    double hz;
    int fps;
    int expected;  // game frames in 10 s
  } cases[] = {
      {60, 60, 600}, {120, 60, 600}, {144, 60, 600}, {90, 60, 600},
      {60, 30, 300}, {120, 30, 300}, {50, 60, 500},  // a slower screen: every frame it gives
  };
  for (const auto& c : cases) {
    const Paced r = Simulate(c.hz, c.fps, 10);
    EXPECT_NEAR(r.frames, c.expected, 2) << c.hz << " Hz at " << c.fps << " fps";
    // Game time follows real time.
    double total = 0;
    for (double dt : r.dts) total += dt;
    EXPECT_NEAR(total, 10.0, 0.05) << c.hz << " Hz at " << c.fps << " fps";
  }
}

TEST(WebFramePacer, JitteryFramesAreNotDropped) {
  const Paced r = Simulate(60, 60, 10, {0, 2.5, -2.5, 1, -3});
  EXPECT_NEAR(r.frames, 600, 2);
}

TEST(WebFramePacer, FirstFrameLastsOnePeriodAndEveryFrameAtMostAThird) {
  eng::FramePacer p;
  double dt = 0;
  ASSERT_TRUE(p.Due(5000, 60, dt));
  EXPECT_DOUBLE_EQ(dt, 1.0 / 60);
  // The page was hidden for a minute: one clamped frame, then the rate holds again (no racing).
  ASSERT_TRUE(p.Due(65000, 60, dt));
  EXPECT_DOUBLE_EQ(dt, eng::FramePacer::kMaxFrameSeconds);
  int frames = 0;
  for (int i = 1; i <= 240; ++i)  // one second of a 240 Hz screen
    if (p.Due(65000 + i * 1000.0 / 240, 60, dt)) ++frames;
  EXPECT_NEAR(frames, 60, 1);
}

TEST(WebFramePacer, NoRequestedRateRunsEveryFrameWithItsRealLength) {
  const Paced r = Simulate(120, 0, 1);
  EXPECT_EQ(r.frames, 120);
  EXPECT_DOUBLE_EQ(r.dts.front(), 1.0 / 60);
  EXPECT_NEAR(r.dts.back(), 1.0 / 120, 1e-9);
}

}  // namespace
