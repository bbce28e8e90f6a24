#include "platform/ui/slider.hpp"

#include <algorithm>

#include "platform/draw/draw_context.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  const float n = (value - minValue) / (maxValue - minValue);
  if (!(n > 0)) return 0;  // also NaN
  return std::min(n, 1.0f);
}

void Slider::Draw(DrawContext& ctx) {
  const Rect r = LayoutBox::DrawRectOf(*gameObject(), ctx);
  const float radius = cornerRadius * ctx.scale;
  Color back = backColor;
  back.a *= ctx.opacity;
  if (back.a > 0) ctx.renderer.FillRoundedRect(r, radius, back);

  const float n = NormalizedValue();
  Color fill = fillColor;
  fill.a *= ctx.opacity;
  if (n <= 0 || fill.a <= 0) return;
  // The fill grows from the left (or the bottom); its corners never exceed half its size.
  const Rect f = vertical ? Rect{r.x, r.y, r.w, r.h * n} : Rect{r.x, r.y, r.w * n, r.h};
  ctx.renderer.FillRoundedRect(f, std::min({radius, f.w / 2, f.h / 2}), fill);
}

}  // namespace eng
