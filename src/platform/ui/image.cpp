#include "platform/ui/image.hpp"

#include <algorithm>

#include "platform/draw/draw_context.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

void Image::Draw(DrawContext& ctx) {
  Color c = color;
  c.a *= ctx.opacity;
  if (c.a <= 0) return;
  // Without a box a sprite keeps its own pixel size.
  Vec2 fallback = LayoutBox::kDefaultSize;
  if (sprite && sprite->width > 0 && sprite->height > 0)
    fallback = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  Rect r = LayoutBox::DrawRectOf(*gameObject(), ctx, fallback);
  if (!sprite) {
    if (cornerRadius > 0)
      ctx.renderer.FillRoundedRect(r, cornerRadius * ctx.scale, c);
    else
      ctx.renderer.FillRect(r, c);
    return;
  }
  if (preserveAspect && sprite->width > 0 && sprite->height > 0 && r.w > 0 && r.h > 0) {
    // The largest rectangle of the sprite's shape that fits the box, centred in it.
    const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const float w = std::min(r.w, r.h * aspect);
    const float h = w / aspect;
    r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
  }
  ctx.renderer.DrawSprite(*sprite, r, c);
}

}  // namespace eng
