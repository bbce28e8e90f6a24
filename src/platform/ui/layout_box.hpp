#pragma once
// The rectangle of a UI object: its size, centred on the object's position.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace eng {

class LayoutBox : public Component {
 public:
  LayoutBox() = default;
  explicit LayoutBox(Vec2 s) : size(s) {}
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};  // where the position lies inside the box (0.5, 0.5: the centre)
  // The box in screen pixels at the object's logic position (hit tests use this).
  Rect ScreenRect() const;
  void SetSize(Vec2 s) { size = s; }
};

}  // namespace eng
