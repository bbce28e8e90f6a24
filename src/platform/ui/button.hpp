#pragma once
// A press and release on the topmost interactable button clicks it. The look comes from an Image
// (and a TextLabel child) on the same object; the button dims them while not interactable.
#include <functional>
#include <vector>

#include "platform/core/component.hpp"

namespace eng {

class Button : public Component {
 public:
  bool interactable = true;
  // A click sounds the interface's click, unless the button's own action makes a sound of its own.
  bool clickSound = true;
  std::vector<std::function<void()>> onClick;
  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  // Runs the click handlers (the engine calls this; tests and scripted input may too).
  void Click();

  [[nodiscard]] bool pressed() const { return pressed_; }
  // The box that takes presses (from the object's LayoutBox), narrowed by hitFilter when set.
  [[nodiscard]] bool HitTest(Vec2 p) const;
  // A thumb's reach: every button takes presses over at least kMinTouch x kMinTouch pixels of the
  // 1080-wide screen around its centre (48 dp on a 412-dp phone, 44 pt on a 390-pt one), however
  // small it is drawn. Where two buttons' areas would meet, each keeps its side of the gap between
  // their drawn boxes, so that neighbours never share a point; one drawn over another keeps its box.
  static constexpr float kMinTouch = 126;
  [[nodiscard]] Rect TouchRect() const;
  // Within the touch area (and hitFilter, when set).
  [[nodiscard]] bool TouchTest(Vec2 p) const;
  // An extra test of a press or release point: a scroll area refuses points outside its view
  // and the release that ends a drag.
  std::function<bool(Vec2)> hitFilter;
  // The press highlight: shown while the button holds a press (ButtonPresses), dropped when the
  // press ends or turns into a drag.
  void Press() { pressed_ = true; }
  void CancelPress() { pressed_ = false; }

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;  // press highlight and the non-interactable veil

 private:
  bool pressed_ = false;
};

}  // namespace eng
