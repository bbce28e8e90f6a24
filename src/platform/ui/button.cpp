/*
 * Runs a button's click handlers, works out which points press it, and shades it while held or
 * disabled. ButtonPresses looks for a button whose drawn box holds the point before trying touch
 * areas, then calls Click on release; FocusRing calls it for keys. Both areas start from the
 * object's LayoutBox and pass through hitFilter, so a filter narrows the two alike.
 */
#include "platform/ui/button.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

namespace {
constexpr Color kPressShade{0, 0, 0, 0.18f};
constexpr Color kDisabledVeil{0, 0, 0, 0.45f};
}  // namespace

// Does not look at interactable: callers check it first. The sound comes before the handlers
// because one of them may destroy this button.
void Button::Click() {
  if (clickSound) engine().PlayUiSound(engine().uiSounds.click);
  // A handler may add or remove handlers (or destroy the button's object); run the list as it was.
  const auto handlers = onClick;
  for (const auto& fn : handlers)
    if (fn) fn();
}

Rect Button::TouchRect() const {
  const Rect r = LayoutBox::ScreenRectOf(*gameObject());
  auto grown = [](const Rect& d) {
    const float w = std::max(d.w, kMinTouch), h = std::max(d.h, kMinTouch);
    return Rect{d.x + (d.w - w) / 2, d.y + (d.h - h) / 2, w, h};
  };
  Rect t = grown(r);
  if (t.w == r.w && t.h == r.h) return t;
  // A button nested in another overlaps it by design, so neither may shrink the other's area.
  auto related = [](const SceneObject* a, const SceneObject* b) {
    for (const SceneObject* p = a; p; p = p->parent())
      if (p == b) return true;
    for (const SceneObject* p = b; p; p = p->parent())
      if (p == a) return true;
    return false;
  };
  // Cuts gather here while t stays whole, so each neighbour is tested against the full grown box,
  // whatever the object order.
  float left = t.x, right = t.x + t.w, bottom = t.y, top = t.y + t.h;
  for (SceneObject* o : gameObject()->scene().AllObjects()) {
    const auto* other = o->GetComponent<Button>();
    if (!other || other == this || !o->activeInHierarchy() || !other->enabled() || related(o, gameObject()))
      continue;
    const Rect n = LayoutBox::ScreenRectOf(*o);
    const Rect g = grown(n);
    const bool meet = t.x < g.x + g.w && g.x < t.x + t.w && t.y < g.y + g.h && g.y < t.y + t.h;
    if (!meet) continue;
    // The gaps between the drawn boxes along each axis (negative where they overlap on it).
    const float gapX = std::max(n.x - (r.x + r.w), r.x - (n.x + n.w));
    const float gapY = std::max(n.y - (r.y + r.h), r.y - (n.y + n.h));
    if (gapX < 0 && gapY < 0) return r;  // drawn over one another: each takes its drawn box
    // Cut at the middle of the wider gap; the drawn box is never cut.
    if (gapX >= gapY) {
      // Drawn boxes at x 100 to 160 and 180 to 240 both grow to 126 wide and meet; this one's
      // right edge drops from 193 to 170, where the other's left edge also lands.
      if (n.x >= r.x + r.w)
        right = std::min(right, std::max(r.x + r.w, (r.x + r.w + n.x) / 2));
      else
        left = std::max(left, std::min(r.x, (n.x + n.w + r.x) / 2));
    } else {
      if (n.y >= r.y + r.h)
        top = std::min(top, std::max(r.y + r.h, (r.y + r.h + n.y) / 2));
      else
        bottom = std::max(bottom, std::min(r.y, (n.y + n.h + r.y) / 2));
    }
  }
  return {left, bottom, right - left, top - bottom};
}

bool Button::TouchTest(Vec2 p) const { return TouchRect().Contains(p) && (!hitFilter || hitFilter(p)); }

bool Button::HitTest(Vec2 p) const {
  return LayoutBox::ScreenRectOf(*gameObject()).Contains(p) && (!hitFilter || hitFilter(p));
}

void Button::Draw(DrawContext& ctx) {
  Color c;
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
  // Only an Image without a sprite lends its corner radius; otherwise the shade is a plain
  // rectangle.
  const float radius = img && !img->sprite ? img->cornerRadius * ctx.scale : 0.0f;
  if (radius > 0)
    ctx.renderer.FillRoundedRect(r, radius, c);
  else
    ctx.renderer.FillRect(r, c);
}

}  // namespace eng
