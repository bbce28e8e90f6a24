#pragma once
// The full-screen ad of the simulated network: a dark backdrop, an animated advert card made by
// code, a countdown, and a close button (interstitials, once the countdown is over) or a skip
// button (rewarded ads: skipping before the end forfeits the reward; watching to the end and
// closing completes the ad). Modal while open: the scene below gets no input.
#include <functional>
#include <string>

#include "platform/services/overlay.hpp"

namespace eng {

enum class AdFormat { Interstitial, Rewarded };
enum class AdOutcome { Completed, Skipped };

class AdOverlay final : public Overlay {
 public:
  struct Behaviour {
    double seconds = 5.0;        // the countdown
    bool autoClose = false;      // close by itself when the countdown is over
    double autoSkipAfter = -1;   // rewarded only: skip by itself after this long (negative: never)
    std::string placement;       // where the game asked for it (snapshots)
  };

  AdOverlay(int screenWidth, int screenHeight, std::string network = {})
      : w_(screenWidth), h_(screenHeight), network_(std::move(network)) {}

  // Opens the ad; done gets the outcome once, when the ad closes (from inside Tick).
  void Open(AdFormat format, int creative, Behaviour b, std::function<void(AdOutcome)> done);
  [[nodiscard]] bool isOpen() const { return open_; }

  [[nodiscard]] bool Visible() const override { return open_; }
  // The frame in which the ad closes still belongs to it, so the closing tap never reaches the scene.
  [[nodiscard]] bool Modal() const override { return open_ || closedThisFrame_; }
  void Tick(const InputState& in, double dt) override;
  void Draw(Renderer& r, int screenWidth, int screenHeight) override;
  [[nodiscard]] std::optional<OverlayShown> Shown() const override;

  [[nodiscard]] AdFormat format() const { return format_; }
  [[nodiscard]] int creative() const { return creative_; }
  [[nodiscard]] double elapsed() const { return elapsed_; }
  // The number on the countdown: the whole seconds left, rounded up (5 at the start, 0 at the end).
  [[nodiscard]] int CountdownShown() const;
  [[nodiscard]] bool CountdownOver() const;
  [[nodiscard]] bool CloseEnabled() const { return open_ && CountdownOver(); }
  [[nodiscard]] bool SkipAvailable() const { return open_ && format_ == AdFormat::Rewarded && !CountdownOver(); }
  // Where the buttons are on the screen (players' scripts and tests press them there).
  [[nodiscard]] Rect CloseButtonRect() const;
  [[nodiscard]] Rect SkipButtonRect() const;

 private:
  enum class Hit { None, Close, Skip };
  struct Layout {
    float u;  // pixels per unit of the 1080-wide reference screen
    Rect card, close, skip, badge;
    Vec2 countdown;
  };
  [[nodiscard]] Layout MakeLayout(int w, int h) const;
  [[nodiscard]] Hit HitAt(Vec2 p) const;
  void Finish(AdOutcome o);
  void DrawSodaAd(Renderer& r, const Rect& card, float u) const;
  void DrawCushionAd(Renderer& r, const Rect& card, float u) const;

  int w_, h_;
  std::string network_;
  bool open_ = false;
  bool closedThisFrame_ = false;
  AdFormat format_ = AdFormat::Interstitial;
  int creative_ = 0;
  Behaviour behaviour_;
  double elapsed_ = 0;
  Hit pressed_ = Hit::None;
  std::function<void(AdOutcome)> done_;
};

}  // namespace eng
