#pragma once
// The logical screen that a window or a page gets: always 1080 pixels wide and as tall as the
// window's portrait shape asks, from 9 : 16 (1920) to 9 : 21 (2520). A wider window (landscape
// included) keeps the 9 : 16 screen, shown centred with bars at its sides; a taller one keeps 9 : 21
// with bars above and below. The phone's safe areas (a notch, a home bar) come in as insets of
// the logical screen, kept within what the layout can give up.
namespace eng {

inline constexpr int kLogicalWidth = 1080;
inline constexpr int kShortestLogicalHeight = 1920;  // 9 : 16
inline constexpr int kTallestLogicalHeight = 2520;   // 9 : 21
// The most that the bottom inset may take: the banner above it must stay clear of the battle's
// board, whose bottom edge lies one and a half cells (270 pixels) above the screen's edge.
inline constexpr float kMostBottomInset = 120;

struct LogicalScreen {
  int width = kLogicalWidth;
  int height = kShortestLogicalHeight;
  bool operator==(const LogicalScreen&) const = default;
};

// Strips of the logical screen that the device covers or keeps for itself, in logical pixels.
struct SafeInsets {
  float top = 0;
  float bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

// The logical screen for a window of w x h pixels (any unit; only the shape counts). A window with
// no area gets the 9 : 16 screen.
LogicalScreen LogicalScreenFor(double w, double h);

// The insets of a window of windowW x windowH (same unit as the insets: CSS pixels on a page) on
// the logical screen as the window shows it (scaled to fit, centred). What lies in the bars beside
// the screen is no inset of it; the bottom one is at most kMostBottomInset; and together they leave
// the 1920 pixels that every screen's layout needs (both shrunk alike when they would not).
SafeInsets LogicalInsetsFor(const LogicalScreen& screen, double windowW, double windowH, double top,
                            double bottom);

}  // namespace eng
