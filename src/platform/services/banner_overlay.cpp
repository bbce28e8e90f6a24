#include "platform/services/banner_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/services/overlay_paint.hpp"

namespace eng {

BannerOverlay::BannerOverlay(int w, int h, std::function<bool()> tryLoad, double retrySeconds,
                             std::string network)
    : w_(w), h_(h), tryLoad_(std::move(tryLoad)), retrySeconds_(retrySeconds), network_(std::move(network)) {}

void BannerOverlay::Request(BannerPosition pos) {
  pos_ = pos;
  requested_ = true;
  Reload();
}

void BannerOverlay::Reload() {
  if (!requested_ || loaded_) return;
  // The wait restarts before the attempt, so a refusal costs another full retrySeconds_. An empty
  // tryLoad_ counts as a refusal.
  sinceTry_ = 0;
  loaded_ = tryLoad_ && tryLoad_();
}

// loaded_ stays set, so a later Request shows the banner again without asking for a new load.
void BannerOverlay::Hide() {
  requested_ = false;
  capturing_ = false;
}

Rect BannerOverlay::RectFor(int w, int h) const {
  const float fw = static_cast<float>(w);
  // A 720-wide screen gives a height of 100. y grows upwards, so the bottom banner starts at the
  // lower inset.
  const float bh = std::round(150.0f * fw / 1080.0f);
  return {0, pos_ == BannerPosition::Bottom ? insets_.bottom : static_cast<float>(h) - bh - insets_.top, fw,
          bh};
}

Rect BannerOverlay::BannerRect() const { return RectFor(w_, h_); }

std::optional<OverlayShown> BannerOverlay::Shown() const {
  if (!Visible()) return std::nullopt;
  OverlayShown s;
  s.kind = "banner";
  s.rect = BannerRect();
  s.network = network_;
  return s;
}

float BannerOverlay::BottomStrip() const {
  // The strip from the screen's edge up to the banner's top: what lies below it is covered too.
  if (!Visible() || pos_ != BannerPosition::Bottom) return 0.0f;
  const Rect r = BannerRect();
  return r.y + r.h;
}

void BannerOverlay::Tick(const InputState& in, double dt) {
  // The release was seen in the previous Tick. Capture is dropped before this frame's press is
  // read, so a new press can start a fresh one.
  if (releaseSeen_) {
    capturing_ = false;
    releaseSeen_ = false;
  }
  if (requested_ && !loaded_) {
    sinceTry_ += dt;
    if (sinceTry_ >= retrySeconds_) Reload();
  }
  // A banner hidden or unloaded during a press must let go here, or Modal would go on holding the
  // scene's input.
  if (!Visible()) {
    capturing_ = false;
    return;
  }
  t_ += dt;
  const Rect box = BannerRect();
  if (in.pointerDown && box.Contains(in.pointer)) capturing_ = true;
  // A press and release in the same frame still count as a tap; a release outside the strip ends
  // the capture without one.
  if (capturing_ && in.pointerUp) {
    if (box.Contains(in.pointer)) ++taps_;
    // The release belongs to the banner as well; the scene gets its input back next frame.
    releaseSeen_ = true;
  }
}

void BannerOverlay::Draw(Renderer& r, int w, int h) {
  if (!Visible()) return;
  const Rect b = RectFor(w, h);
  const float u = b.h / 150.0f;
  const float t = static_cast<float>(t_);
  paint::VerticalGradient(r, b, {0.2f, 0.55f, 0.95f, 1}, {0.45f, 0.85f, 0.95f, 1}, 8);
  r.FillRect({b.x, b.y + b.h - 4 * u, b.w, 4 * u}, {1, 1, 1, 0.6f});
  if (capturing_) r.FillRect(b, {0, 0, 0, 0.15f});

  // A little bottle, bubbles going up beside it.
  const Vec2 bottle{b.x + 80 * u, b.y + b.h / 2};
  r.FillRoundedRect(Rect::Centered({bottle.x, bottle.y + 50 * u}, {34 * u, 18 * u}), 6 * u, {0.9f, 0.2f, 0.25f, 1});
  r.FillRoundedRect(Rect::Centered(bottle, {60 * u, 96 * u}), 20 * u, {0.35f, 0.8f, 0.45f, 1});
  for (int i = 0; i < 4; ++i) {
    const float fi = static_cast<float>(i);
    const float y = b.y + std::fmod(fi * 37 * u + t * 40 * u, b.h);
    paint::Circle(r, {bottle.x + 50 * u + fi * 9 * u, y}, (5 + fi) * u, {1, 1, 1, 0.5f});
  }

  TextStyle tag;
  tag.size = 28 * u;
  tag.color = {0.15f, 0.12f, 0.05f, 1};
  tag.bold = true;
  const Rect tagBox{b.x + 150 * u, b.y + b.h - 52 * u, 76 * u, 38 * u};
  paint::Pill(r, tagBox, {1.0f, 0.84f, 0.2f, 1});
  r.DrawText("広告", tagBox, tag);

  // Two lines take turns, each fading in as it rises into place, in the room beside the button
  // (a line too long for it is set smaller).
  const Rect cta{b.x + b.w - 240 * u, b.y + b.h / 2 - 40 * u, 200 * u, 80 * u};
  static constexpr const char* kLines[] = {"ソラマメソーダ 新発売！", "もちもちクッション 送料無料"};
  const int which = static_cast<int>(t / 4.0f) % 2;
  const float into = std::fmod(t, 4.0f);
  const float rise = into < 0.4f ? (1.0f - into / 0.4f) : 0.0f;
  const Rect lineBox{b.x + 150 * u, b.y + 12 * u - rise * 20 * u, cta.x - 24 * u - (b.x + 150 * u),
                     b.h - 60 * u};
  constexpr float kFontSlack = 1.12f;  // the host's bold font sets a little wider than the estimate
  TextStyle line;
  line.size = std::min(50 * u, lineBox.w / (paint::Ems(kLines[which]) * kFontSlack));
  line.color = {1, 1, 1, 1 - rise};
  line.bold = true;
  line.h = HAlign::Left;
  line.outline = 3 * u;
  line.outlineColor = {0.05f, 0.25f, 0.55f, 1 - rise};
  r.DrawText(kLines[which], lineBox, line);

  paint::Pill(r, cta, {1.0f, 0.55f, 0.15f, 1});
  TextStyle ctaStyle;
  ctaStyle.size = 40 * u;
  ctaStyle.color = {1, 1, 1, 1};
  ctaStyle.bold = true;
  r.DrawText("詳しく", cta, ctaStyle);
}

}  // namespace eng
