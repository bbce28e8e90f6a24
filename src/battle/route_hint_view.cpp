#include "battle/route_hint_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/draw_context.hpp"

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

}  // namespace

void RouteHintView::Show(std::vector<GridPos> cells, std::vector<Vec2> centres) {
  cells_ = std::move(cells);
  centres_ = std::move(centres);
}

void RouteHintView::Hide() {
  cells_.clear();
  centres_.clear();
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
  const float thick = 22 * k, dot = 30 * k, arrowLength = 62 * k, arrowWidth = 74 * k;
  // The pieces of the line meet without overlapping, so that the faint colour stays even.
  const std::size_t last = centres_.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    const Vec2 a = centres_[i], b = centres_[i + 1];
    const Vec2 dir = Direction(a, b);
    const Vec2 from = Along(a, dir, i == 0 ? dot - 3 * k : thick / 2);
    const Vec2 to = i + 1 == last ? Along(b, dir, -arrowLength) : Along(b, dir, thick / 2);
    r.FillRect(Bar(from, to, thick), faded(i));
  }
  r.FillRoundedRect(Rect::Centered(centres_[0], {2 * dot, 2 * dot}), dot, faded(0));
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
