#pragma once
// Game time: the sum of frame durations. Nothing reads the wall clock.
#include <cstdint>

namespace eng {

class FrameClock {
 public:
  [[nodiscard]] float deltaTime() const { return static_cast<float>(dt_); }
  [[nodiscard]] double deltaTimeExact() const { return dt_; }
  [[nodiscard]] double time() const { return time_; }
  [[nodiscard]] std::uint64_t frameCount() const { return frame_; }  // 1 in the first frame
  [[nodiscard]] int targetFrameRate() const { return targetFps_; }
  void SetTargetFrameRate(int fps) { targetFps_ = fps; }

  void Advance(double dt) {
    dt_ = dt;
    time_ += dt;
    ++frame_;
  }
  // A frame of a held scene (a pause): counted, but no time passes.
  void AdvanceHeld() {
    dt_ = 0;
    ++frame_;
  }

 private:
  double dt_ = 0;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  int targetFps_ = 60;
};

}  // namespace eng
