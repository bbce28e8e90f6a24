/*
 * Draws the text with a per-call copy of its style, so opacity and scale never pile up in the
 * component.
 */
#include "platform/ui/text_label.hpp"

#include <algorithm>

#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

void TextLabel::Draw(DrawContext& ctx) {
  if (text.empty()) return;
  TextStyle s = style;
  s.color.a *= ctx.opacity;
  s.outlineColor.a *= ctx.opacity;
  // Transparent letters can still have a visible outline, so drawing is skipped only when neither
  // would show.
  if (s.color.a <= 0 && (s.outline <= 0 || s.outlineColor.a <= 0)) return;
  s.size *= ctx.scale;
  s.outline *= ctx.scale;
  Rect box;
  if (GetComponent<LayoutBox>()) {
    box = LayoutBox::DrawRectOf(*gameObject(), ctx);
  } else {
    // No box: a screen-wide one centred on the position, tall enough for every line.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    // Takes the unscaled style.size because the whole box is multiplied by ctx.scale below; s.size
    // would scale it twice.
    const float h = static_cast<float>(lines) * style.size * style.lineSpacing;
    box = Rect::Centered(ctx.position, Vec2{static_cast<float>(engine().screenWidth()), h} * ctx.scale);
  }
  ctx.renderer.DrawText(text, box, s);
}

}  // namespace eng
