#pragma once
// A 2-D sprite drawn at the object's position, at its own pixel size times the object's scale
// (or the LayoutBox size when there is one).
#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"

namespace eng {

class SpriteDisplay : public Component {
 public:
  SpriteRef sprite;
  Color color{1, 1, 1, 1};
  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
