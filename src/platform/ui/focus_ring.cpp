#include "platform/ui/focus_ring.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"

namespace eng {

namespace {

constexpr float kFocusPressLook = 0.12f;  // seconds a key's press looks pressed

ScrollView* FocusScrollViewOf(const SceneObject* o) {
  for (SceneObject* p = o->parent(); p; p = p->parent())
    if (auto* v = p->GetComponent<ScrollView>(); v && v->content) return v;
  return nullptr;
}

bool FocusIsUnder(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Where the button is drawn now: its box moved by the offsets of entrances and shakes on the way up.
Rect FocusDrawnRect(const SceneObject& o) {
  Rect r = LayoutBox::ScreenRectOf(o);
  for (const SceneObject* p = &o; p; p = p->parent()) {
    r.x += p->animOffset.x + p->shakeOffset.x;
    r.y += p->animOffset.y + p->shakeOffset.y;
  }
  return r;
}

}  // namespace

std::vector<Button*> FocusRing::Reachable() const {
  const std::vector<SceneObject*> all = scene().AllObjects();
  const SceneObject* scope = nullptr;
  std::vector<const SceneObject*> first;
  for (SceneObject* o : all)
    if (auto* s = o->GetComponent<FocusScope>(); s && s->isActiveAndEnabled()) {
      if (s->exclusive)
        scope = o;
      else
        first.push_back(o);
    }
  const float sw = static_cast<float>(engine().screenWidth()), sh = static_cast<float>(engine().screenHeight());
  struct Item {
    Button* b;
    Rect r;
  };
  std::vector<Item> items;
  for (SceneObject* o : all) {
    auto* b = o->GetComponent<Button>();
    if (!b || !b->interactable || !b->isActiveAndEnabled() || !o->activeInHierarchy()) continue;
    if (scope && !FocusIsUnder(o, scope)) continue;
    const Rect r = LayoutBox::ScreenRectOf(*o);
    const bool onScreen = r.x < sw && r.x + r.w > 0 && r.y < sh && r.y + r.h > 0;
    if (!onScreen && !FocusScrollViewOf(o)) continue;
    items.push_back({b, r});
  }
  // Top first; a row is the buttons whose centres lie within the height of its first (highest) one.
  auto centreY = [](const Item& i) { return i.r.y + i.r.h / 2; };
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) { return centreY(a) > centreY(b); });
  std::vector<Button*> out;
  for (std::size_t row = 0; row < items.size();) {
    std::size_t end = row + 1;
    while (end < items.size() && centreY(items[end]) >= items[row].r.y) ++end;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(row), items.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Item& a, const Item& b) { return a.r.x < b.r.x; });
    for (std::size_t i = row; i < end; ++i) out.push_back(items[i].b);
    row = end;
  }
  auto inFirst = [&](const Button* b) {
    return std::any_of(first.begin(), first.end(), [&](const SceneObject* f) { return FocusIsUnder(b->gameObject(), f); });
  };
  std::stable_partition(out.begin(), out.end(), inFirst);
  return out;
}

Button* FocusRing::focused() const {
  Button* b = shown_ ? focused_.get() : nullptr;
  return b && b->gameObject()->activeInHierarchy() ? b : nullptr;
}

void FocusRing::Focus(Button* b) {
  focused_ = b;
  shown_ = b != nullptr;
  if (b) Reveal(b);
}

void FocusRing::Reveal(Button* b) {
  ScrollView* view = FocusScrollViewOf(b->gameObject());
  if (!view) return;
  const Rect r = LayoutBox::ScreenRectOf(*b->gameObject());
  const Rect v = view->ViewRect();
  // The content moves up as the scroll grows.
  if (r.y < v.y)
    view->SetScroll(view->scroll() + (v.y - r.y) + view->padding);
  else if (r.y + r.h > v.y + v.h)
    view->SetScroll(view->scroll() - (r.y + r.h - v.y - v.h) - view->padding);
}

bool FocusRing::PanelHoldsFocus() const {
  for (SceneObject* o : scene().AllObjects())
    if (auto* s = o->GetComponent<FocusScope>(); s && s->exclusive && s->isActiveAndEnabled()) return true;
  return false;
}

void FocusRing::Step(const InputState& in) {
  if (in.pointerDown) shown_ = false;  // back to the pointer
  if (in.keysDown.empty()) return;
  // A panel that holds the focus (the battle's pause) covers what the arrows, the d-pad, Space and
  // A play elsewhere: there they move and press as in the menus, so a pad reaches every choice.
  const bool panel = (!arrowKeys || !spaceAndPad) && PanelHoldsFocus();
  const bool arrows = arrowKeys || panel, presses = spaceAndPad || panel;
  for (Key k : in.keysDown) {
    const bool pad = arrows && (k == Key::PadUp || k == Key::PadDown || k == Key::PadLeft || k == Key::PadRight);
    if (k == Key::Tab || (arrows && k == Key::Down) || (pad && (k == Key::PadDown || k == Key::PadRight))) {
      Move(1);
    } else if (k == Key::BackTab || (arrows && k == Key::Up) || pad) {
      Move(-1);
    } else if (k == Key::Enter || (presses && (k == Key::Space || k == Key::PadA))) {
      Press();
      return;  // what the press did (a new screen, a panel) decides what later keys reach
    }
  }
}

void FocusRing::Move(int step) {
  const std::vector<Button*> list = Reachable();
  if (list.empty()) return;
  const auto it = std::find(list.begin(), list.end(), focused_.get());
  const int n = static_cast<int>(list.size());
  Button* target = nullptr;
  if (it == list.end())
    target = step > 0 ? list.front() : list.back();
  else if (!shown_)
    target = *it;  // the ring comes back where it was
  else
    target = list[static_cast<std::size_t>(((it - list.begin()) + step % n + n) % n)];
  Focus(target);
}

void FocusRing::Press() {
  const std::vector<Button*> list = Reachable();
  if (list.empty()) return;
  Button* b = std::find(list.begin(), list.end(), focused_.get()) != list.end() ? focused_.get() : list.front();
  Focus(b);
  if (Button* old = pressLook_.get(); old && old != b) old->CancelPress();
  b->Press();
  pressLook_ = b;
  pressLookLeft_ = kFocusPressLook;
  b->Click();
}

void FocusRing::Update() {
  if (pressLookLeft_ <= 0) return;
  pressLookLeft_ -= static_cast<float>(engine().time().deltaTimeExact());
  if (pressLookLeft_ > 0) return;
  if (Button* b = pressLook_.get()) b->CancelPress();
  pressLook_ = nullptr;
}

void FocusRing::Draw(DrawContext& ctx) {
  Button* b = focused();
  if (!b) return;
  const auto* img = b->GetComponent<Image>();
  const float corner = img && !img->sprite ? img->cornerRadius : 0;
  DrawRing(ctx.renderer, FocusDrawnRect(*b->gameObject()), margin, width, corner, color, edgeColor);
}

void FocusRing::DrawRing(Renderer& r, Rect box, float margin, float width, float corner, Color color, Color edge) {
  // The band's middle line: the box grown by the margin and half the band, its corners rounded as
  // the box's are (grown by as much), drawn as straight sides and arcs of overlapping dots.
  const float grow = margin + width / 2;
  const Rect m{box.x - grow, box.y - grow, box.w + 2 * grow, box.h + 2 * grow};
  const float rc = std::clamp(corner + grow, width / 2, std::min(m.w, m.h) / 2);
  auto band = [&](float w, Color c) {
    r.FillRoundedRect({m.x + rc - w / 2, m.y + m.h - w / 2, m.w - 2 * rc + w, w}, w / 2, c);  // top
    r.FillRoundedRect({m.x + rc - w / 2, m.y - w / 2, m.w - 2 * rc + w, w}, w / 2, c);        // bottom
    r.FillRoundedRect({m.x - w / 2, m.y + rc - w / 2, w, m.h - 2 * rc + w}, w / 2, c);        // left
    r.FillRoundedRect({m.x + m.w - w / 2, m.y + rc - w / 2, w, m.h - 2 * rc + w}, w / 2, c);  // right
    const int dots = std::max(2, static_cast<int>(std::ceil(1.5708f * rc / (width * 0.6f))));
    const Vec2 centres[4] = {{m.x + rc, m.y + rc}, {m.x + m.w - rc, m.y + rc}, {m.x + m.w - rc, m.y + m.h - rc},
                             {m.x + rc, m.y + m.h - rc}};
    for (int q = 0; q < 4; ++q)
      for (int i = 1; i < dots; ++i) {
        const float a = 3.14159265f * (1.0f + 0.5f * static_cast<float>(q) + 0.5f * static_cast<float>(i) / static_cast<float>(dots));
        const Vec2 p{centres[q].x + rc * std::cos(a), centres[q].y + rc * std::sin(a)};
        r.FillRoundedRect({p.x - w / 2, p.y - w / 2, w, w}, w / 2, c);
      }
  };
  // A dark edge around a light band: seen on light and dark screens alike.
  band(width + 6, edge);
  band(width, color);
}

}  // namespace eng
