#pragma once
// The look of the move's countdown: the bar that follows the finger is drawn lifted above the drag
// copy and kept inside the screen, shows the seconds left as a number, and turns to a pulsing red
// as the last seconds run. The bar's own position (where the battle puts it) is left as it is;
// only its drawn offset, colour and the number are this component's.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/ui_fwd.hpp"

class CountdownLook : public eng::Component {
 public:
  eng::Slider* slider = nullptr;
  eng::Color calmColor = eng::Color::Rgb8(255, 200, 84);
  eng::Color hurryColor = eng::Color::Rgb8(255, 70, 70);
  eng::Color hurryFlash = eng::Color::Rgb8(255, 170, 150);
  float hurrySeconds = 2;
  eng::Vec2 lift{-50, 100};  // from the bar's place to above the finger and the drag copy
  float margin = 14;
  float textSize = 52;
  float barScale = 1.25f;  // drawn a little larger than its box while a move runs

  // The drawn offset that lifts a bar centred at pos and keeps it inside the screen; none for a bar
  // parked wholly off the screen (between moves).
  static bool Parked(eng::Vec2 pos, eng::Vec2 size, eng::Vec2 screen);
  static eng::Vec2 OffsetFor(eng::Vec2 pos, eng::Vec2 size, eng::Vec2 lift, eng::Vec2 screen, float margin);
  static bool Hurry(float secondsLeft, float hurrySeconds) { return secondsLeft <= hurrySeconds; }
  // The seconds left with one decimal, never below 0.0.
  static std::string SecondsText(float secondsLeft);
  // The bar's colour at that moment.
  eng::Color ColorFor(float secondsLeft) const;
  bool shown() const { return shown_; }

  bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext& ctx) override;

 protected:
  void Update() override;

 private:
  bool shown_ = false;
};
