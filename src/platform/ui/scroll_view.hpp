#pragma once
// A vertical scroll area. Its LayoutBox is the view; `content` (a child of this object) holds the
// list and is moved up and down by dragging inside the view, with a little inertia after release.
//
// The renderer has no clip rectangles: scenes cover the list where it leaves the view with panels
// drawn after it. Presses are clipped here instead: buttons of the content take no press outside
// the view, and a press that turns into a drag (more than dragThreshold pixels) clicks nothing.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace eng {

class ScrollView : public Component {
 public:
  SceneObject* content = nullptr;
  // Lay the content's active children out from the top down, in their order.
  bool stackContent = true;
  float spacing = 24;  // between stacked children
  float padding = 24;  // above the first and below the last child
  float dragThreshold = 20;
  // Share of the fling speed left after one second.
  float decelerationRate = 0.135f;
  bool showIndicator = true;
  Color indicatorColor{1, 1, 1, 0.35f};

  // How far the content is scrolled up, 0 at the top, at most maxScroll().
  [[nodiscard]] float scroll() const { return scroll_; }
  void SetScroll(float s);
  [[nodiscard]] float maxScroll() const;
  [[nodiscard]] float contentHeight() const { return contentHeight_; }
  [[nodiscard]] float velocity() const { return velocity_; }
  [[nodiscard]] bool dragging() const { return dragging_; }
  [[nodiscard]] Rect ViewRect() const;
  // Whether a press or release at p may reach a button of the content.
  [[nodiscard]] bool AcceptsPointer(Vec2 p) const;
  // Places the content (and its children when stacking) for the current scroll.
  void Layout();

  [[nodiscard]] bool IsDrawable() const override { return true; }
  // Lays out again just before the content is drawn, so that a child added this frame is never
  // seen at its unplaced position; then draws the scroll indicator.
  void Draw(DrawContext& ctx) override;

 protected:
  void Update() override;

 private:
  [[nodiscard]] float ViewHeight() const;
  void Clamp();
  void CancelContentPresses();
  float scroll_ = 0;
  float contentHeight_ = 0;
  float velocity_ = 0;
  bool tracking_ = false;  // a press began inside the view and is held
  bool dragging_ = false;  // that press has moved beyond the threshold
  bool dragged_ = false;   // the last press became a drag (its release must not click)
  float pressY_ = 0;
  float scrollAtPress_ = 0;
};

}  // namespace eng
