#pragma once
// A bar that shows value between minValue and maxValue, drawn in the object's LayoutBox.
#include "platform/core/component.hpp"

namespace eng {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  Color backColor{0.15f, 0.15f, 0.2f, 0.9f};
  Color fillColor{0.3f, 0.85f, 0.4f, 1};
  float cornerRadius = 12;
  bool vertical = false;

  float NormalizedValue() const;  // clamped to 0..1
  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;
};

}  // namespace eng
