/*
 * Holds a string and its style as public fields, which Draw reads afresh on each call.
 */
#pragma once
// UTF-8 text in the object's LayoutBox.
#include <string>

#include "platform/core/component.hpp"
#include "platform/draw/renderer.hpp"

namespace eng {

class TextLabel : public Component {
 public:
  TextLabel() = default;
  TextLabel(std::string t, TextStyle s) : text(std::move(t)), style(s) {}
  std::string text;
  TextStyle style;
  // A reference into style, so assigning through it recolours the text.
  Color& color() { return style.color; }

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
