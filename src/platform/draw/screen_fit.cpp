#include "platform/draw/screen_fit.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

LogicalScreen LogicalScreenFor(double w, double h) {
  LogicalScreen s;
  if (!(w > 0) || !(h > 0)) return s;
  // Rounded, so that a phone of 19.5 : 9 given in CSS pixels lands on the whole pixel it means.
  const double tall = std::round(static_cast<double>(kLogicalWidth) * h / w);
  s.height = static_cast<int>(std::clamp(tall, static_cast<double>(kShortestLogicalHeight),
                                         static_cast<double>(kTallestLogicalHeight)));
  return s;
}

SafeInsets LogicalInsetsFor(const LogicalScreen& screen, double windowW, double windowH, double top,
                            double bottom) {
  SafeInsets in;
  if (!(windowW > 0) || !(windowH > 0) || screen.width <= 0 || screen.height <= 0) return in;
  const double scale = std::min(windowW / screen.width, windowH / screen.height);  // window units a pixel
  // The bars above and below the screen take their share of the window's insets first.
  const double bar = (windowH - screen.height * scale) / 2;
  // Whole pixels, rounded up: a panel may sit a pixel further in, never a pixel under the notch.
  double t = std::ceil(std::max(0.0, (std::max(0.0, top) - bar) / scale));
  double b = std::ceil(std::max(0.0, (std::max(0.0, bottom) - bar) / scale));
  b = std::min(b, static_cast<double>(kMostBottomInset));
  const double room = screen.height - kShortestLogicalHeight;
  if (t + b > room) {
    const double k = room > 0 ? room / (t + b) : 0;
    t = std::floor(t * k);
    b = std::floor(b * k);
  }
  in.top = static_cast<float>(t);
  in.bottom = static_cast<float>(b);
  return in;
}

}  // namespace eng
