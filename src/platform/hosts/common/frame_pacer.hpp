#pragma once
// Which of the page's animation frames run a game frame, and how long that frame lasts. Animation
// frames come at the screen's rate (60, 90, 120, 144 Hz...); the game asks for its own rate and
// is paced to it, with real frame times clamped to 1/3 s. Plain C++: the native tests check it.
#include <algorithm>

namespace eng {

class FramePacer {
 public:
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  // Whether a game frame runs at nowMs (the page's clock) for the requested rate (0 or less: every
  // animation frame); when it does, dtSeconds is its length.
  bool Due(double nowMs, int fps, double& dtSeconds) {
    const double period = fps > 0 ? 1000.0 / fps : 0.0;
    // Frames that come well before the next one is due are skipped; a quarter period of slack
    // absorbs the jitter of the screen's frames.
    if (started_ && period > 0 && nowMs < due_ - period * 0.25) return false;
    dtSeconds = !started_ ? (period > 0 ? period / 1000.0 : 1.0 / 60.0) : (nowMs - last_) / 1000.0;
    dtSeconds = std::clamp(dtSeconds, 0.0, kMaxFrameSeconds);
    if (period > 0) {
      due_ = started_ ? due_ + period : nowMs + period;
      if (due_ <= nowMs) due_ = nowMs + period;  // after a stall, count afresh instead of racing
    }
    last_ = nowMs;
    started_ = true;
    return true;
  }

 private:
  bool started_ = false;
  double last_ = 0, due_ = 0;
};

}  // namespace eng
