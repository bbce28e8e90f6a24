/*
 * Computes a UI object's rectangle, unscaled for hit tests or scaled at the context's position for
 * drawing.
 */
#include "platform/ui/layout_box.hpp"

#include "platform/draw/draw_context.hpp"

namespace eng {

namespace {
Rect At(Vec2 p, Vec2 size, Vec2 pivot) {
  // Size 200 by 80 with a centred pivot at (300, 100) gives the corner (200, 60).
  return {p.x - size.x * pivot.x, p.y - size.y * pivot.y, size.x, size.y};
}
}  // namespace

Rect LayoutBox::ScreenRect() const { return At(gameObject()->position().xy(), size, pivot); }

Rect LayoutBox::DrawRect(const DrawContext& ctx) const { return At(ctx.position, size * ctx.scale, pivot); }

Rect LayoutBox::DrawRectOf(const SceneObject& o, const DrawContext& ctx, Vec2 fallbackSize) {
  if (const auto* box = o.GetComponent<LayoutBox>()) return box->DrawRect(ctx);
  return Rect::Centered(ctx.position, fallbackSize * ctx.scale);
}

Rect LayoutBox::ScreenRectOf(const SceneObject& o) {
  if (const auto* box = o.GetComponent<LayoutBox>()) return box->ScreenRect();
  return Rect::Centered(o.position().xy(), kDefaultSize);
}

}  // namespace eng
