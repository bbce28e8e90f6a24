#pragma once
// Game time: the sum of frame durations. Nothing reads the wall clock.
#include <cstdint>

namespace eng {

class FrameClock {
 public:
  float deltaTime() const { return static_cast<float>(dt_); }
  double deltaTimeExact() const { return dt_; }
  double time() const { return time_; }
  std::uint64_t frameCount() const { return frame_; }  // 1 in the first frame
  int targetFrameRate() const { return targetFps_; }
  void SetTargetFrameRate(int fps) { targetFps_ = fps; }

  void Advance(double dt) {
    dt_ = dt;
    time_ += dt;
    ++frame_;
  }

 private:
  double dt_ = 0;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  int targetFps_ = 60;
};

}  // namespace eng
