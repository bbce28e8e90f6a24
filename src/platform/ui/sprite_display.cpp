/*
 * Draws one tinted sprite per call, or nothing while it is unset or fully transparent.
 */
#include "platform/ui/sprite_display.hpp"

#include "platform/draw/draw_context.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

void SpriteDisplay::Draw(DrawContext& ctx) {
  if (!sprite) return;
  // A copy, so opacity never compounds from frame to frame.
  Color c = color;
  c.a *= ctx.opacity;
  if (c.a <= 0) return;
  const Vec2 own{static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  ctx.renderer.DrawSprite(*sprite, LayoutBox::DrawRectOf(*gameObject(), ctx, own), c);
}

}  // namespace eng
