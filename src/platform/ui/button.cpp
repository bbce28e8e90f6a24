/*
 * Runs a button's click handlers, tests points against its box and filter, and paints a shade over
 * its box while it is pressed or not interactable.
 */
#include "platform/ui/button.hpp"

#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

namespace {
constexpr Color kPressShade{0, 0, 0, 0.18f};
constexpr Color kDisabledVeil{0, 0, 0, 0.45f};
}  // namespace

void Button::Click() {
  if (clickSound) engine().PlayUiSound(engine().uiSounds.click);
  // A handler may add or remove handlers (or destroy the button's object); run the list as it was.
  const auto handlers = onClick;
  for (const auto& fn : handlers)
    if (fn) fn();
}

bool Button::HitTest(Vec2 p) const {
  return LayoutBox::ScreenRectOf(*gameObject()).Contains(p) && (!hitFilter || hitFilter(p));
}

void Button::Draw(DrawContext& ctx) {
  Color c;
  // The veil wins over the press highlight when both apply.
  if (!interactable)
    c = kDisabledVeil;
  else if (pressed_)
    c = kPressShade;
  else
    return;
  c.a *= ctx.opacity;
  if (c.a <= 0) return;
  const Rect r = LayoutBox::DrawRectOf(*gameObject(), ctx);
  const auto* img = GetComponent<Image>();
  // The shade is rounded only where the Image is: a sprite ignores cornerRadius, so its shade
  // stays square.
  const float radius = img && !img->sprite ? img->cornerRadius * ctx.scale : 0.0f;
  if (radius > 0)
    ctx.renderer.FillRoundedRect(r, radius, c);
  else
    ctx.renderer.FillRect(r, c);
}

}  // namespace eng
