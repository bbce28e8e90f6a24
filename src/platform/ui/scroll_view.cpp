/*
 * Places the content's children, scrolls them by dragging with a fling after release, and draws a
 * position bar. Update lays out first so that the scroll limit is current, moves scroll_ by
 * pointer or leftover velocity_, then lays out again to show the result. Layout also gives the
 * content's buttons a filter that asks AcceptsPointer.
 */
#include "platform/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

namespace {
constexpr float kMinFlingSpeed = 10;  // pixels per second below which a fling stops

template <class F>
void ForEachButton(SceneObject* o, const F& fn) {
  if (auto* b = o->GetComponent<Button>()) fn(*b);
  for (SceneObject* ch : o->children()) ForEachButton(ch, fn);
}
}  // namespace

Rect ScrollView::ViewRect() const { return LayoutBox::ScreenRectOf(*gameObject()); }

float ScrollView::ViewHeight() const { return ViewRect().h; }

float ScrollView::maxScroll() const { return std::max(0.0f, contentHeight_ - ViewHeight()); }

void ScrollView::SetScroll(float s) {
  scroll_ = s;
  Clamp();
  Layout();
}

void ScrollView::Clamp() {
  const float hi = maxScroll();
  // Reaching an end stops the fling; tested before the clamp, which would hide it.
  if (scroll_ < 0 || scroll_ > hi) velocity_ = 0;
  scroll_ = std::clamp(scroll_, 0.0f, hi);
}

bool ScrollView::AcceptsPointer(Vec2 p) const {
  if (!ViewRect().Contains(p)) return false;
  // At a press, pressY_ and dragged_ may still belong to the previous one, so only the view
  // counts.
  if (input().GetPointerDown()) return true;
  return !dragged_ && std::fabs(p.y - pressY_) <= dragThreshold;
}

void ScrollView::Layout() {
  if (!content) return;
  const auto* box = GetComponent<LayoutBox>();
  const float viewH = ViewHeight();
  // Distance from the object's position up to the view's top edge: 300 for height 600 and a
  // centred pivot.
  const float viewTop = box ? viewH * (1 - box->pivot.y) : viewH / 2;

  float height = 0;
  if (stackContent) {
    float y = -padding;
    int placed = 0;
    for (SceneObject* ch : content->children()) {
      if (!ch->activeSelf() || ch->isDestroyed()) continue;
      const auto* cb = ch->GetComponent<LayoutBox>();
      const Vec2 size = cb ? cb->size : LayoutBox::kDefaultSize;
      const float pivotY = cb ? cb->pivot.y : 0.5f;
      const Vec3 lp = ch->localPosition();
      ch->SetLocalPosition({lp.x, y - size.y * (1 - pivotY), lp.z});
      y -= size.y + spacing;
      ++placed;
    }
    // Takes back the spacing after the last child. Two children of 100 with spacing and padding 24
    // end at y = -272, giving 272.
    height = placed ? -y - spacing + padding : 0;
  } else {
    for (SceneObject* ch : content->children()) {
      if (!ch->activeSelf() || ch->isDestroyed()) continue;
      const auto* cb = ch->GetComponent<LayoutBox>();
      const Vec2 size = cb ? cb->size : LayoutBox::kDefaultSize;
      const float pivotY = cb ? cb->pivot.y : 0.5f;
      height = std::max(height, -(ch->localPosition().y - size.y * pivotY) + padding);
    }
  }
  contentHeight_ = height;
  scroll_ = std::clamp(scroll_, 0.0f, maxScroll());
  const Vec3 cp = content->localPosition();
  content->SetLocalPosition({cp.x, viewTop + scroll_, cp.z});

  // Buttons of the list take presses only inside the view; new ones get the filter as they come.
  ForEachButton(content, [this](Button& b) {
    // An existing filter is kept. The Ref lets a button outlive the view, after which it accepts
    // any point.
    if (!b.hitFilter)
      b.hitFilter = [view = Ref<ScrollView>(this)](Vec2 p) {
        const ScrollView* v = view.get();
        return !v || v->AcceptsPointer(p);
      };
  });
}

void ScrollView::CancelContentPresses() {
  if (content) ForEachButton(content, [](Button& b) { b.CancelPress(); });
}

void ScrollView::Update() {
  Layout();
  const Input& in = input();
  const float dt = deltaTime();
  const Vec2 p = in.pointerPosition();

  if (in.GetPointerDown() && ViewRect().Contains(p)) {
    tracking_ = true;
    dragging_ = false;
    dragged_ = false;
    pressY_ = p.y;
    scrollAtPress_ = scroll_;
    velocity_ = 0;
  }

  if (tracking_ && (in.GetPointer() || in.GetPointerUp())) {
    const float moved = p.y - pressY_;
    if (!dragging_ && std::fabs(moved) > dragThreshold) {
      dragging_ = true;
      dragged_ = true;
      CancelContentPresses();
    }
    if (dragging_) {
      const float before = scroll_;
      // Measured from the scroll at the press, not added up per frame, so the content stays with
      // the finger after hitting an end.
      scroll_ = std::clamp(scrollAtPress_ + moved, 0.0f, maxScroll());
      if (dt > 0) {
        // Smoothed finger speed: the fling after release continues with it.
        const float now = (scroll_ - before) / dt;
        velocity_ = 0.6f * now + 0.4f * velocity_;
      }
    }
  }

  // The fling starts in the next Update, since this branch excludes the one below.
  if (tracking_ && !in.GetPointer()) {
    tracking_ = false;
    if (!dragging_) velocity_ = 0;
    dragging_ = false;
  } else if (!tracking_ && velocity_ != 0) {
    scroll_ += velocity_ * dt;
    // The power of dt makes the speed decay alike at any frame rate: two half seconds give the
    // same factor as one second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kMinFlingSpeed) velocity_ = 0;
    Clamp();
  }
  Layout();
}

void ScrollView::Draw(DrawContext& ctx) {
  Layout();
  const float viewH = ViewHeight();
  if (!showIndicator || contentHeight_ <= viewH || viewH <= 0) return;
  Color c = indicatorColor;
  c.a *= ctx.opacity;
  const Rect view = LayoutBox::DrawRectOf(*gameObject(), ctx);
  // The bar shows the visible share: a view of 600 over content of 2400 gives 150 at scale 1.
  const float barH = std::max(60.0f, view.h * viewH / contentHeight_);
  const float travel = view.h - barH;
  const float t = maxScroll() > 0 ? scroll_ / maxScroll() : 0;
  const float w = 10 * ctx.scale;
  // y grows upward, so scroll 0 puts the bar at the top.
  ctx.renderer.FillRoundedRect({view.x + view.w - w - 6 * ctx.scale, view.y + travel * (1 - t), w, barH}, w / 2, c);
}

}  // namespace eng
