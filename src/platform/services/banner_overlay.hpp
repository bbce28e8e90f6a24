#pragma once
// The banner of the simulated network: a strip along the bottom (or top) of the screen, about
// 150 px tall on a 1080-wide screen, drawn above the scene. It is not modal: the scene keeps its
// input, except for a press that starts on the banner, which the banner keeps until released.
#include <functional>
#include <string>

#include "platform/draw/screen_fit.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/overlay.hpp"

namespace eng {

class BannerOverlay final : public Overlay {
 public:
  // tryLoad asks the network for a banner (false: no fill); an unfilled banner asks again every
  // retrySeconds while it is requested.
  BannerOverlay(int screenWidth, int screenHeight, std::function<bool()> tryLoad, double retrySeconds = 30.0,
                std::string network = {});

  // Keeps the banner clear of the device's strips (a home bar below, a notch above).
  void SetInsets(SafeInsets in) { insets_ = in; }
  void Request(BannerPosition pos);
  void Hide();
  // The network's switch (ads off, nothing to serve): drops the loaded banner; Request stays.
  void Unload() { loaded_ = false; }
  // Loads at once if requested and not loaded (ads switched back on).
  void Reload();
  [[nodiscard]] bool requested() const { return requested_; }
  [[nodiscard]] int taps() const { return taps_; }
  [[nodiscard]] Rect BannerRect() const;

  [[nodiscard]] bool Visible() const override { return requested_ && loaded_; }
  [[nodiscard]] bool Modal() const override { return capturing_; }
  void Tick(const InputState& in, double dt) override;
  void Draw(Renderer& r, int screenWidth, int screenHeight) override;
  [[nodiscard]] std::optional<OverlayShown> Shown() const override;
  [[nodiscard]] float BottomStrip() const override;

 private:
  [[nodiscard]] Rect RectFor(int w, int h) const;

  int w_, h_;
  SafeInsets insets_;
  std::function<bool()> tryLoad_;
  double retrySeconds_;
  std::string network_;
  double sinceTry_ = 0;
  double t_ = 0;
  BannerPosition pos_ = BannerPosition::Bottom;
  bool requested_ = false;
  bool loaded_ = false;
  bool capturing_ = false;
  bool releaseSeen_ = false;
  int taps_ = 0;
};

}  // namespace eng
