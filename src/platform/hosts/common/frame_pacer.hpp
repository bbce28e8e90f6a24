#pragma once
// How long a game frame lasts, for every host that measures real frames: the first lasts one
// period of the requested rate, later ones as long as they really took, clamped to 1/3 s. And, for
// the browser, which of the page's animation frames run a game frame: animation frames come at the
// screen's rate (60, 90, 120, 144 Hz...); the game asks for its own rate and is paced to it. Plain
// C++: the native tests check it.
#include <algorithm>

namespace eng {

class FramePacer {
 public:
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  // The length of a frame that really took measuredSeconds at the requested rate (0 or less: none).
  static double FrameSeconds(bool first, double measuredSeconds, int fps) {
    const double dt = !first ? measuredSeconds : fps > 0 ? 1.0 / fps : 1.0 / 60.0;
    return std::clamp(dt, 0.0, kMaxFrameSeconds);
  }

  // Whether a game frame runs at nowMs (the page's clock) for the requested rate (0 or less: every
  // animation frame); when it does, dtSeconds is its length.
  bool Due(double nowMs, int fps, double& dtSeconds) {
    const double period = fps > 0 ? 1000.0 / fps : 0.0;
    // Frames that come well before the next one is due are skipped; a quarter period of slack
    // absorbs the jitter of the screen's frames.
    if (started_ && period > 0 && nowMs < due_ - period * 0.25) return false;
    dtSeconds = FrameSeconds(!started_, (nowMs - last_) / 1000.0, fps);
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
