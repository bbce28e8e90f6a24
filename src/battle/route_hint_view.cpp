#include "battle/route_hint_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/draw_context.hpp"

using eng::Color;
using eng::Rect;
using eng::Vec2;

namespace {

// A bar along a straight piece of the line, from a to b (one axis only), thick across.
Rect Bar(Vec2 a, Vec2 b, float thick) {
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  if (a.y == b.y) return {x0, a.y - thick / 2, x1 - x0, thick};
  return {a.x - thick / 2, y0, thick, y1 - y0};
}

Vec2 Direction(Vec2 from, Vec2 to) {
  const Vec2 d{to.x - from.x, to.y - from.y};
  const float len = std::abs(d.x) + std::abs(d.y);
  return len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{0, 0};
}

Vec2 Along(Vec2 p, Vec2 dir, float by) { return {p.x + dir.x * by, p.y + dir.y * by}; }

// Between two traces of a lesson the line stays whole for a while.
constexpr float kRouteHintRepeatPause = 1.2f;

}  // namespace

void DrawFinger(eng::Renderer& r, Vec2 tip, float k, float opacity) {
  const Color ink = Color::Rgb8(60, 40, 70, 0.9f * opacity);
  const Color skin = Color::Rgb8(255, 236, 220, opacity);
  const Color touch = Color{1, 1, 1, 0.45f * opacity};
  const float line = 6 * k;
  // Where the finger touches, a soft ring.
  r.FillRoundedRect(Rect::Centered(tip, {84 * k, 84 * k}), 42 * k, touch);
  // The index finger straight down from the tip, then the hand below it with three bent fingers
  // to its right and the thumb to its left: outlines first, the skin over them.
  const Rect finger{tip.x - 24 * k, tip.y - 150 * k, 48 * k, 150 * k};
  const Rect palm{tip.x - 40 * k, tip.y - 280 * k, 150 * k, 150 * k};
  const Rect knuckles[3] = {{tip.x + 20 * k, tip.y - 170 * k, 40 * k, 80 * k},
                            {tip.x + 56 * k, tip.y - 180 * k, 40 * k, 76 * k},
                            {tip.x + 90 * k, tip.y - 192 * k, 36 * k, 70 * k}};
  const Rect thumb{tip.x - 78 * k, tip.y - 220 * k, 60 * k, 40 * k};
  auto grown = [line](Rect a) { return Rect{a.x - line, a.y - line, a.w + 2 * line, a.h + 2 * line}; };
  r.FillRoundedRect(grown(finger), 24 * k + line, ink);
  for (const Rect& n : knuckles) r.FillRoundedRect(grown(n), 18 * k + line, ink);
  r.FillRoundedRect(grown(thumb), 20 * k + line, ink);
  r.FillRoundedRect(grown(palm), 44 * k + line, ink);
  r.FillRoundedRect(palm, 44 * k, skin);
  r.FillRoundedRect(thumb, 20 * k, skin);
  for (const Rect& n : knuckles) r.FillRoundedRect(n, 18 * k, skin);
  r.FillRoundedRect(finger, 24 * k, skin);
  // The nail, so that the tip reads as the end that touches.
  r.FillRoundedRect({tip.x - 14 * k, tip.y - 40 * k, 28 * k, 30 * k}, 12 * k,
                    Color::Rgb8(255, 214, 214, opacity));
}

void RouteHintView::Show(std::vector<GridPos> cells, std::vector<Vec2> centres) {
  cells_ = std::move(cells);
  centres_ = std::move(centres);
  clock_ = 0;
}

void RouteHintView::Hide() {
  cells_.clear();
  centres_.clear();
  clock_ = 0;
}

float RouteHintView::TraceSeconds() const {
  if (centres_.size() < 2) return 0;
  return 2 * kRestSeconds + static_cast<float>(centres_.size() - 1) / kCellsPerSecond;
}

bool RouteHintView::tracing() const { return shown() && clock_ < TraceSeconds(); }

float RouteHintView::traced() const {
  if (centres_.size() < 2) return 0;
  const float last = static_cast<float>(centres_.size() - 1);
  return std::clamp((clock_ - kRestSeconds) * kCellsPerSecond, 0.0f, last);
}

void RouteHintView::Update() {
  if (!shown()) return;
  clock_ += deltaTime();
  if (repeat && clock_ >= TraceSeconds() + kRouteHintRepeatPause) clock_ = 0;
}

Vec2 RouteHintView::PointAt(float along) const {
  const auto i = std::min(static_cast<std::size_t>(along), centres_.size() - 2);
  const float t = along - static_cast<float>(i);
  const Vec2 a = centres_[i], b = centres_[i + 1];
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void RouteHintView::Draw(eng::DrawContext& ctx) {
  if (centres_.size() < 2) return;
  eng::Renderer& r = ctx.renderer;
  // Fainter along the way, so that where a long route crosses itself the earlier pass shows.
  auto faded = [&](std::size_t i) {
    const float t = static_cast<float>(i) / static_cast<float>(centres_.size() - 1);
    return color.WithAlpha(color.a * ctx.opacity * (1 - 0.35f * t));
  };
  const float k = cellSize / 180.0f;
  const float thick = 22 * k, dot = 30 * k, arrowLength = 62 * k, arrowWidth = 74 * k, turnDot = 19 * k;
  const std::size_t last = centres_.size() - 1;
  const bool whole = !tracing();
  // While the finger traces, the line reaches as far as the finger.
  const float along = whole ? static_cast<float>(last) : traced();
  // The pieces of the line meet without overlapping, so that the faint colour stays even.
  for (std::size_t i = 0; i < last && static_cast<float>(i) < along; ++i) {
    const Vec2 a = centres_[i];
    const Vec2 dir = Direction(a, centres_[i + 1]);
    const bool reached = static_cast<float>(i + 1) <= along;
    const Vec2 b = reached ? centres_[i + 1] : PointAt(along);
    const Vec2 from = Along(a, dir, i == 0 ? dot - 3 * k : thick / 2);
    Vec2 to = Along(b, dir, thick / 2);
    if (i + 1 == last && whole) to = Along(b, dir, -arrowLength);
    if ((to.x - from.x) * dir.x + (to.y - from.y) * dir.y > 0) r.FillRect(Bar(from, to, thick), faded(i));
  }
  r.FillRoundedRect(Rect::Centered(centres_[0], {2 * dot, 2 * dot}), dot, faded(0));
  if (!whole) {
    DrawFinger(r, PointAt(along), k, ctx.opacity);
    return;
  }
  // Every turn: a mark a little brighter than the line, where the finger changes its way.
  for (std::size_t i = 1; i < last; ++i) {
    const Vec2 in = Direction(centres_[i - 1], centres_[i]), out = Direction(centres_[i], centres_[i + 1]);
    if (in.x == out.x && in.y == out.y) continue;
    r.FillRoundedRect(Rect::Centered(centres_[i], {2 * turnDot, 2 * turnDot}), turnDot, faded(0));
  }
  // The arrowhead as bright as the start, in thin strips across its direction, narrowing to the
  // point at the end's centre.
  const Vec2 tip = centres_[last];
  const Vec2 dir = Direction(centres_[last - 1], tip);
  constexpr int kStrips = 18;
  const float step = arrowLength / kStrips;
  for (int s = 0; s < kStrips; ++s) {
    const float width = arrowWidth * (1 - (static_cast<float>(s) + 0.5f) / kStrips);
    const Vec2 a = Along(tip, dir, -arrowLength + static_cast<float>(s) * step);
    const Vec2 b = Along(a, dir, step);
    r.FillRect(Bar(a, b, width), faded(0));
  }
}
