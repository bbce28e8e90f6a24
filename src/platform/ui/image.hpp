#pragma once
// A coloured rectangle, or a sprite tinted by the colour, filling the object's LayoutBox.
#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"

namespace eng {

class Image : public Component {
 public:
  Image() = default;
  explicit Image(Color c, SpriteRef s = nullptr) : color(c), sprite(std::move(s)) {}
  Color color{1, 1, 1, 1};
  SpriteRef sprite;
  float cornerRadius = 0;  // used when there is no sprite
  bool preserveAspect = false;

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
