#pragma once
// The rectangle of a UI object: its size, centred on the object's position.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace eng {

class DrawContext;

class LayoutBox : public Component {
 public:
  // The box of a UI object that has no LayoutBox.
  static constexpr Vec2 kDefaultSize{100, 100};

  LayoutBox() = default;
  explicit LayoutBox(Vec2 s) : size(s) {}
  Vec2 size = kDefaultSize;
  Vec2 pivot{0.5f, 0.5f};  // where the position lies inside the box (0.5, 0.5: the centre)
  // The box in screen pixels at the object's logic position (hit tests use this).
  [[nodiscard]] Rect ScreenRect() const;
  void SetSize(Vec2 s) { size = s; }

  // The box where it is drawn: at the context's position (offsets included), scaled by its scale.
  [[nodiscard]] Rect DrawRect(const DrawContext& ctx) const;
  // The drawn box of an object: its LayoutBox if it has one, else fallbackSize centred.
  static Rect DrawRectOf(const SceneObject& o, const DrawContext& ctx, Vec2 fallbackSize = kDefaultSize);
  // The hit box of an object: its LayoutBox's ScreenRect, else the default size centred.
  static Rect ScreenRectOf(const SceneObject& o);
};

}  // namespace eng
