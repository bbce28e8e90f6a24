#pragma once
// Short notices from the system ("saved", "copied"), as a phone shows them: a dark pill with a
// line or two of text near the bottom of the screen, above the banner's strip, for a couple of
// seconds, drawn above everything else. Not modal: the scene keeps its input meanwhile.
//
// One notice shows at a time; others wait their turn. Showing the text that is on screen again
// only keeps it up longer, and a text that is already waiting is not queued twice.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/overlay.hpp"

namespace eng {

class Notices final : public Overlay {
 public:
  static constexpr double kSeconds = 2.0;  // on screen, fades included
  static constexpr std::size_t kMaxWaiting = 4;

  // bottomStrip tells the height of the strip along the bottom that the overlays below keep covered
  // (a banner); the notice stays above it. keepClear tells what it must not cover (the controls, the
  // board, a text being read): it stands at its place near the bottom when that is clear, else at
  // the nearest clear place, else where it covers the least.
  Notices(int screenWidth, int screenHeight, std::function<float()> bottomStrip = {},
          std::function<std::vector<Rect>()> keepClear = {}, float topInset = 0)
      : w_(screenWidth),
        h_(screenHeight),
        topInset_(topInset),
        bottomStrip_(std::move(bottomStrip)),
        keepClear_(std::move(keepClear)) {}

  void Show(const std::string& text);
  // The text on screen ("" when none) and the ones waiting after it.
  [[nodiscard]] std::string current() const { return queue_.empty() ? std::string() : queue_.front(); }
  [[nodiscard]] std::size_t waiting() const { return queue_.empty() ? 0 : queue_.size() - 1; }
  // The notice's lines, broken only where Japanese line breaking allows, and its pill.
  [[nodiscard]] std::vector<std::string> Lines() const;
  [[nodiscard]] Rect PillRect() const;

  [[nodiscard]] bool Visible() const override { return !queue_.empty(); }
  [[nodiscard]] bool Modal() const override { return false; }
  void Tick(const InputState& in, double dt) override;
  void Draw(Renderer& r, int screenWidth, int screenHeight) override;
  [[nodiscard]] std::optional<OverlayShown> Shown() const override;

 private:
  struct Layout {
    float u, textSize, lineHeight;
    std::vector<std::string> lines;
    Rect pill;
  };
  [[nodiscard]] Layout MakeLayout(int w, int h) const;

  int w_, h_;
  float topInset_;
  std::function<float()> bottomStrip_;
  std::function<std::vector<Rect>()> keepClear_;
  double t_ = 0;
  std::deque<std::string> queue_;
};

}  // namespace eng
