/*
 * Runs one full-screen ad at a time as a small state machine. Open stores the ad and its callback,
 * Tick advances the clock and turns input or timeouts into an outcome, and Finish closes the ad
 * and hands that outcome over. The countdown and the adverts' animation both derive from elapsed_,
 * so drawing keeps no state of its own. Hit tests and Draw take their rectangles from MakeLayout,
 * in coordinates where y grows upwards. Tick has to keep running after the ad closes, because it
 * is what clears closedThisFrame_ and so ends the modal state.
 */
#include "platform/services/ad_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/services/overlay_paint.hpp"

namespace eng {

namespace {
// Game time accumulates frame lengths, so a countdown of 5 s may end a hair under 5.
constexpr double kTimeSlack = 1e-6;
constexpr float kPi = 3.14159265f;

// Uses floor rather than fmod, so a negative x also wraps upwards: 2.75 and -0.25 both give 0.75.
float Frac(float x) { return x - std::floor(x); }

TextStyle Style(float size, Color c, float outline = 0, Color outlineColor = {0, 0, 0, 1}) {
  TextStyle s;
  s.size = size;
  s.color = c;
  s.bold = true;
  s.outline = outline;
  s.outlineColor = outlineColor;
  return s;
}
}  // namespace

// Resets the clock and any half-finished press, so a press begun on an earlier ad cannot act on
// this one.
void AdOverlay::Open(AdFormat format, int creative, Behaviour b, std::function<void(AdOutcome)> done) {
  open_ = true;
  format_ = format;
  creative_ = creative;
  behaviour_ = std::move(b);
  elapsed_ = 0;
  pressed_ = Hit::None;
  done_ = std::move(done);
}

std::optional<OverlayShown> AdOverlay::Shown() const {
  if (!open_) return std::nullopt;
  OverlayShown s;
  s.kind = format_ == AdFormat::Rewarded ? "rewarded" : "interstitial";
  s.rect = {0, 0, static_cast<float>(w_), static_cast<float>(h_)};
  s.network = network_;
  s.placement = behaviour_.placement;
  return s;
}

bool AdOverlay::CountdownOver() const { return elapsed_ + kTimeSlack >= behaviour_.seconds; }

// Rounds up, so 0 appears only when CountdownOver is true. The slack keeps both in step: with 5 s
// and elapsed_ at 0.9999999, the plain difference 4.0000001 would still show 5, while with the
// slack it shows 4.
int AdOverlay::CountdownShown() const {
  if (CountdownOver()) return 0;
  return static_cast<int>(std::ceil(behaviour_.seconds - elapsed_ - kTimeSlack));
}

// Sizes scale with the width alone: u is 1 on a 1080-wide screen and 0.5 on a 540-wide one.
AdOverlay::Layout AdOverlay::MakeLayout(int w, int h) const {
  Layout l;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  l.u = fw / 1080.0f;
  const float u = l.u;
  const float cardW = 900 * u;
  // The height limit leaves room above and below the card for the buttons. At 1080x1920 the card
  // is 1300 high (70% would be 1344); at 1080x1600 it shrinks to 1120.
  const float cardH = std::min(1300 * u, fh * 0.7f);
  l.card = Rect::Centered({fw / 2, fh / 2 - 20 * u}, {cardW, cardH});
  // Badge, countdown and close share a row centred 90 units above the card's upper edge; skip sits
  // below its lower edge.
  const float top = l.card.y + l.card.h + 90 * u;
  l.close = Rect::Centered({l.card.x + l.card.w - 60 * u, top}, {120 * u, 120 * u});
  l.countdown = {l.card.x + l.card.w - 200 * u, top};
  l.badge = Rect::Centered({l.card.x + 70 * u, top}, {140 * u, 68 * u});
  l.skip = Rect::Centered({l.card.x + l.card.w - 160 * u, l.card.y - 90 * u}, {320 * u, 116 * u});
  return l;
}

// Built from the constructor's size, as are the hit tests, while Draw uses the size it is passed.
// The buttons react where they are drawn only if the two sizes agree.
Rect AdOverlay::CloseButtonRect() const { return MakeLayout(w_, h_).close; }
Rect AdOverlay::SkipButtonRect() const { return MakeLayout(w_, h_).skip; }

// An interstitial's close button is hit even during the countdown; Tick decides whether it may
// act. A press held from before the end and released after it therefore closes an interstitial.
AdOverlay::Hit AdOverlay::HitAt(Vec2 p) const {
  const Layout l = MakeLayout(w_, h_);
  // The close button is shown for rewarded ads only once they have been watched to the end.
  if (l.close.Contains(p) && (format_ == AdFormat::Interstitial || CountdownOver())) return Hit::Close;
  if (l.skip.Contains(p) && SkipAvailable()) return Hit::Skip;
  return Hit::None;
}

// Order matters: time advances first, then the pointer, keys and timeouts are tested against the
// new time. Each Finish returns at once, so one frame gives at most one outcome and nothing here
// runs after the callback.
void AdOverlay::Tick(const InputState& in, double dt) {
  closedThisFrame_ = false;
  if (!open_) return;
  elapsed_ += dt;

  // The press is recorded before the release is looked at, so a tap that starts and ends within
  // one frame still counts.
  if (in.pointerDown) pressed_ = HitAt(in.pointer);
  if (in.pointerUp) {
    const Hit released = HitAt(in.pointer);
    // Every release clears the stored press, whether or not it acts.
    const Hit pressed = std::exchange(pressed_, Hit::None);
    // A button acts only if press and release both land on it. Skip pressed at 4.9 s and released
    // at 5.1 s of a 5 s ad does nothing, since HitAt no longer reports it.
    if (released == pressed) {
      if (released == Hit::Close && CloseEnabled()) return Finish(AdOutcome::Completed);
      if (released == Hit::Skip && SkipAvailable()) return Finish(AdOutcome::Skipped);
    }
  }
  for (Key k : in.keysDown) {
    // Back, or pressing the one button the ad shows (close, else skip), as a tap on it would.
    if (!IsBackKey(k) && !IsPressKey(k)) continue;
    // The two tests exclude each other, as one needs the countdown over and the other needs it
    // running. For an interstitial still counting down neither holds, and the key has no effect.
    if (CloseEnabled()) return Finish(AdOutcome::Completed);
    if (SkipAvailable()) return Finish(AdOutcome::Skipped);
  }
  // The end of the countdown wins over the automatic skip: with seconds at 5, an autoSkipAfter of
  // 1 skips at about 1 s, but one of 5 or more never does.
  if (format_ == AdFormat::Rewarded && behaviour_.autoSkipAfter >= 0 && !CountdownOver() &&
      elapsed_ + kTimeSlack >= behaviour_.autoSkipAfter)
    return Finish(AdOutcome::Skipped);
  if (behaviour_.autoClose && CountdownOver()) return Finish(AdOutcome::Completed);
}

// The state is settled before the callback runs, so the callback sees a closed ad and may open the
// next one.
void AdOverlay::Finish(AdOutcome o) {
  open_ = false;
  closedThisFrame_ = true;
  pressed_ = Hit::None;
  // Moved to a local first: an Open from inside the callback then sets a fresh done_ without
  // destroying the function being run. The explicit reset is needed because a moved-from
  // std::function has an unspecified value.
  auto done = std::move(done_);
  done_ = {};
  if (done) done(o);
}

void AdOverlay::Draw(Renderer& r, int w, int h) {
  if (!open_) return;
  const Layout l = MakeLayout(w, h);
  const float u = l.u;
  r.FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.02f, 0.02f, 0.05f, 0.88f});

  // The advert itself, on a card with a soft shadow.
  r.FillRoundedRect({l.card.x + 10 * u, l.card.y - 14 * u, l.card.w, l.card.h}, 40 * u, {0, 0, 0, 0.45f});
  // Even numbers show the soda, odd ones the cushion.
  if (creative_ % 2 == 0)
    DrawSodaAd(r, l.card, u);
  else
    DrawCushionAd(r, l.card, u);

  // The ad's frame: badge, countdown, close and skip.
  paint::Pill(r, l.badge, {1.0f, 0.84f, 0.2f, 1});
  r.DrawText("広告", l.badge, Style(40 * u, {0.15f, 0.12f, 0.05f, 1}));

  const bool over = CountdownOver();
  paint::Circle(r, l.countdown, 54 * u, {1, 1, 1, 0.85f});
  paint::Circle(r, l.countdown, 48 * u, {0.1f, 0.1f, 0.16f, 1});
  r.DrawText(std::to_string(CountdownShown()), Rect::Centered(l.countdown, {96 * u, 96 * u}),
             Style(56 * u, over ? Color{0.6f, 1.0f, 0.6f, 1} : Color{1, 1, 1, 1}));

  const Vec2 closeC{l.close.x + l.close.w / 2, l.close.y + l.close.h / 2};
  // The same condition as in HitAt, so the button is visible exactly when it can be hit; an
  // interstitial shows it greyed until the countdown ends.
  if (format_ == AdFormat::Interstitial || over) {
    const bool enabled = CloseEnabled();
    const bool down = pressed_ == Hit::Close && enabled;
    paint::Circle(r, closeC, 56 * u, enabled ? Color{1, 1, 1, down ? 0.7f : 1.0f} : Color{0.6f, 0.6f, 0.65f, 0.35f});
    r.DrawText("×", l.close, Style(80 * u, enabled ? Color{0.1f, 0.1f, 0.15f, 1} : Color{0.2f, 0.2f, 0.25f, 0.5f}));
  }

  if (format_ == AdFormat::Rewarded) {
    // Fills the space left of the skip button with a 20-unit gap: at u = 1 it runs from x 90 to
    // 650, with skip starting at 670.
    const Rect hint{l.card.x, l.skip.y, l.skip.x - l.card.x - 20 * u, l.skip.h};
    TextStyle hs = Style(40 * u, {1, 1, 1, 0.9f});
    hs.h = HAlign::Left;
    if (!over) {
      paint::Pill(r, l.skip, pressed_ == Hit::Skip ? Color{0.35f, 0.35f, 0.42f, 0.95f} : Color{0.16f, 0.16f, 0.22f, 0.9f});
      r.DrawText("スキップ", l.skip, Style(48 * u, {1, 1, 1, 1}));
      r.DrawText("最後まで見ると報酬がもらえます", hint, hs);
    } else {
      const Rect ribbon{l.card.x, l.card.y + l.card.h * 0.5f - 70 * u, l.card.w, 140 * u};
      r.FillRect(ribbon, {0.1f, 0.55f, 0.25f, 0.92f});
      r.DrawText("報酬を獲得しました", ribbon, Style(64 * u, {1, 1, 1, 1}, 4 * u, {0.05f, 0.25f, 0.1f, 1}));
      r.DrawText("×で閉じる", hint, hs);
    }
  }
}

// A soda of our own: bubbles rise past a bobbing bottle.
void AdOverlay::DrawSodaAd(Renderer& r, const Rect& c, float u) const {
  const float t = static_cast<float>(elapsed_);
  r.FillRoundedRect(c, 40 * u, {0.35f, 0.7f, 1.0f, 1});
  const Rect inner{c.x, c.y + 40 * u, c.w, c.h - 80 * u};
  // The gradient stops 40 units short of the card's top and bottom, the corner radius, so it
  // leaves the rounded corners to the shapes drawn before and after it.
  paint::VerticalGradient(r, inner, paint::Mix({0.5f, 0.92f, 0.78f, 1}, paint::Hue(0.45f + 0.05f * std::sin(t)), 0.3f),
                          {0.35f, 0.7f, 1.0f, 1}, 20);
  r.FillRoundedRect({c.x, c.y, c.w, 80 * u}, 40 * u, {0.5f, 0.92f, 0.78f, 1});

  // Each bubble is a pure function of its index and t. The radii run from 8 to 25 units, all
  // different, and the speeds from 70 to 190 units a second.
  for (int i = 0; i < 18; ++i) {
    const float fi = static_cast<float>(i);
    const float radius = (8 + static_cast<float>((i * 7) % 18)) * u;
    const float speed = (70 + static_cast<float>(i % 5) * 30) * u;
    const float x = c.x + 30 * u + Frac(fi * 0.618f + 0.1f) * (c.w - 60 * u) + std::sin(t * 2 + fi) * 10 * u;
    const float span = c.h - 2 * radius;
    // The wrap over span keeps the whole circle within the card's height. At u = 1 on a 1300-high
    // card, bubble 1 has radius 15 and speed 100, so after 5 s it is at 97 + 500 + 15 = 612 above
    // the lower edge.
    const float y = c.y + radius + std::fmod(fi * 97 * u + t * speed, span);
    paint::Circle(r, {x, y}, radius, {1, 1, 1, 0.32f});
    paint::Circle(r, {x - radius * 0.3f, y + radius * 0.3f}, radius * 0.3f, {1, 1, 1, 0.6f});
  }

  const float bob = std::sin(t * 2.2f) * 14 * u;
  // All bottle parts are placed relative to b, so they bob together by up to 14 units either way.
  const Vec2 b{c.x + c.w * 0.5f, c.y + c.h * 0.43f + bob};
  r.FillRoundedRect(Rect::Centered({b.x, b.y + 260 * u}, {110 * u, 56 * u}), 14 * u, {0.9f, 0.2f, 0.25f, 1});
  r.FillRoundedRect(Rect::Centered({b.x, b.y + 190 * u}, {96 * u, 120 * u}), 30 * u, {0.4f, 0.8f, 0.5f, 0.92f});
  r.FillRoundedRect(Rect::Centered(b, {240 * u, 400 * u}), 70 * u, {0.35f, 0.78f, 0.45f, 0.92f});
  r.FillRoundedRect(Rect::Centered({b.x - 70 * u, b.y + 40 * u}, {36 * u, 260 * u}), 18 * u, {1, 1, 1, 0.35f});
  const Rect label = Rect::Centered({b.x, b.y - 20 * u}, {210 * u, 150 * u});
  r.FillRoundedRect(label, 24 * u, {1, 1, 0.94f, 1});
  r.DrawText("SORA\nMAME", label, Style(46 * u, {0.1f, 0.45f, 0.2f, 1}));

  const float pulse = 1.0f + 0.04f * std::sin(t * 4.0f);
  r.DrawText("ソラマメソーダ", {c.x, c.y + c.h - 240 * u, c.w, 150 * u},
             Style(96 * u * pulse, {1, 1, 1, 1}, 7 * u, {0.1f, 0.3f, 0.6f, 1}));
  r.DrawText("シュワッと、まめまめしく。", {c.x, c.y + c.h - 340 * u, c.w, 90 * u},
             Style(50 * u, {0.08f, 0.25f, 0.5f, 1}));

  const Vec2 star{c.x + c.w - 140 * u, c.y + c.h * 0.58f};
  // The radius swings between 82 and 94 units, and the text box below follows it to stay centred.
  const float sr = (88 + 6 * std::sin(t * 6)) * u;
  paint::Circle(r, star, sr, {1.0f, 0.86f, 0.2f, 1});
  r.DrawText("新発売", Rect::Centered(star, {sr * 2, sr * 2}), Style(44 * u, {0.85f, 0.15f, 0.15f, 1}));

  const Rect cta = Rect::Centered({c.x + c.w / 2, c.y + 120 * u}, {580 * u, 124 * u});
  paint::Pill(r, cta, paint::Mix({1.0f, 0.55f, 0.15f, 1}, {1.0f, 0.7f, 0.2f, 1}, 0.5f + 0.5f * std::sin(t * 3)));
  r.DrawText("今すぐチェック！", cta, Style(54 * u, {1, 1, 1, 1}, 3 * u, {0.6f, 0.25f, 0.0f, 1}));
}

// A cushion of our own: it bounces, squashes on landing and smiles.
void AdOverlay::DrawCushionAd(Renderer& r, const Rect& c, float u) const {
  const float t = static_cast<float>(elapsed_);
  r.FillRoundedRect(c, 40 * u, {1.0f, 0.76f, 0.82f, 1});
  paint::VerticalGradient(r, {c.x, c.y + 40 * u, c.w, c.h - 80 * u}, {1.0f, 0.88f, 0.7f, 1}, {1.0f, 0.76f, 0.82f, 1}, 20);
  r.FillRoundedRect({c.x, c.y, c.w, 80 * u}, 40 * u, {1.0f, 0.88f, 0.7f, 1});

  for (int i = 0; i < 12; ++i) {
    const float fi = static_cast<float>(i);
    const Vec2 p{c.x + 40 * u + Frac(fi * 0.381f + 0.2f) * (c.w - 80 * u),
                 c.y + c.h * 0.3f + Frac(fi * 0.727f + 0.5f) * c.h * 0.45f};
    // One wave drives both size and opacity, so a dot is largest (12 units) when it is brightest;
    // the index term keeps the dots out of step.
    const float a = 0.5f + 0.5f * std::sin(t * 3 + fi * 1.7f);
    paint::Circle(r, p, (6 + 6 * a) * u, {1, 1, 1, 0.4f + 0.5f * a});
  }

  const float floorY = c.y + c.h * 0.26f;
  const float phase = Frac(t / 1.2f);
  // Half a sine wave per 1.2 s: on the floor at phase 0, 220 units up at 0.6 s, then down again.
  const float lift = std::abs(std::sin(kPi * phase)) * 220 * u;
  // Squash acts only in the lowest 50 units: 1.22 on the floor, 1.11 at 25 units, 1 from 50 up.
  // Width is multiplied and height divided by it, so on the floor 380 x 270 becomes about 464 x
  // 221 with the same area.
  const float squash = 1.0f + 0.22f * std::max(0.0f, 1.0f - lift / (50 * u));
  const float bw = 380 * u * squash, bh = 270 * u / squash;
  // Narrows from 300 units on the floor to 200 at the top of the bounce.
  const float shadowW = (300 - 100 * lift / (220 * u)) * u;
  r.FillRoundedRect(Rect::Centered({c.x + c.w / 2, floorY}, {shadowW, 36 * u}), 18 * u, {0.5f, 0.3f, 0.35f, 0.35f});
  // Half the squashed height is added so that the underside, not the centre, follows the lift and
  // meets the floor on landing.
  const Vec2 body{c.x + c.w / 2, floorY + lift + bh / 2};
  r.FillRoundedRect(Rect::Centered(body, {bw, bh}), 110 * u, {0.8f, 0.72f, 1.0f, 1});
  r.FillRoundedRect(Rect::Centered({body.x - bw * 0.22f, body.y + bh * 0.22f}, {bw * 0.25f, bh * 0.18f}), 30 * u,
                    {1, 1, 1, 0.45f});
  // The eyes close for the last 7% of every 2.5 s, about 0.18 s.
  const bool blink = Frac(t / 2.5f) > 0.93f;
  for (float side : {-1.0f, 1.0f}) {
    // Face positions scale with bw and bh, so the features spread and drop with the squash while
    // keeping their own size.
    const Vec2 eye{body.x + side * bw * 0.18f, body.y + bh * 0.05f};
    if (blink)
      r.FillRoundedRect(Rect::Centered(eye, {40 * u, 8 * u}), 4 * u, {0.2f, 0.15f, 0.3f, 1});
    else
      paint::Circle(r, eye, 18 * u, {0.2f, 0.15f, 0.3f, 1});
    paint::Circle(r, {body.x + side * bw * 0.3f, body.y - bh * 0.12f}, 22 * u, {1.0f, 0.55f, 0.65f, 0.7f});
  }
  r.FillRoundedRect(Rect::Centered({body.x, body.y - bh * 0.14f}, {54 * u, 22 * u}), 11 * u, {0.55f, 0.2f, 0.3f, 1});

  const float pulse = 1.0f + 0.04f * std::sin(t * 4.0f);
  r.DrawText("もちもちクッション", {c.x, c.y + c.h - 240 * u, c.w, 150 * u},
             Style(84 * u * pulse, {1, 1, 1, 1}, 7 * u, {0.75f, 0.3f, 0.45f, 1}));
  r.DrawText("ふわっと、もっちり。", {c.x, c.y + c.h - 340 * u, c.w, 90 * u}, Style(50 * u, {0.55f, 0.2f, 0.35f, 1}));

  const Rect cta = Rect::Centered({c.x + c.w / 2, c.y + 120 * u}, {580 * u, 124 * u});
  paint::Pill(r, cta, paint::Mix({0.95f, 0.4f, 0.55f, 1}, {1.0f, 0.55f, 0.65f, 1}, 0.5f + 0.5f * std::sin(t * 3)));
  r.DrawText("いまなら送料無料", cta, Style(54 * u, {1, 1, 1, 1}, 3 * u, {0.6f, 0.15f, 0.3f, 1}));
}

}  // namespace eng
