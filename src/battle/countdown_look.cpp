/*
 * Dresses up the countdown slider each frame without moving its real position. Update decides
 * whether the bar is in view, then sets its scale, drawn offset and colour; Draw reuses that
 * decision and offset to put the number above the bar. The slider's value is the seconds left and
 * drives both the text and the pulse.
 */
#include "battle/countdown_look.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"

using eng::Color;
using eng::Vec2;

// pos is the centre. The comparisons are strict, so a bar just touching an edge from outside does
// not count as parked.
bool CountdownLook::Parked(Vec2 pos, Vec2 size, Vec2 screen) {
  return pos.x + size.x / 2 < 0 || pos.x - size.x / 2 > screen.x || pos.y + size.y / 2 < 0 ||
         pos.y - size.y / 2 > screen.y;
}

Vec2 CountdownLook::OffsetFor(Vec2 pos, Vec2 size, Vec2 lift, Vec2 screen, float margin) {
  if (Parked(pos, size, screen)) return {0, 0};
  const Vec2 want = pos + lift;
  // A screen narrower than the bar keeps it centred.
  auto keep = [&](float v, float half, float extent) {
    // On a 720 wide screen with half 100 and margin 14, centres stay within 114 to 606. The first
    // test also keeps std::clamp from getting a lower bound above the upper one, which is
    // undefined.
    return 2 * (half + margin) > extent ? extent / 2 : std::clamp(v, half + margin, extent - half - margin);
  };
  return Vec2{keep(want.x, size.x / 2, screen.x), keep(want.y, size.y / 2, screen.y)} - pos;
}

// 1.97 gives 19 tenths and "1.9"; a time below zero gives "0.0".
std::string CountdownLook::SecondsText(float secondsLeft) {
  // Tenths rounded down, so that 0.0 shows only once the time is really up.
  const int tenths = std::max(0, static_cast<int>(std::floor(secondsLeft * 10)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d.%d", tenths / 10, tenths % 10);
  return buf;
}

Color CountdownLook::ColorFor(float secondsLeft) const {
  if (!Hurry(secondsLeft, hurrySeconds)) return calmColor;
  // Three pulses a second, timed by the countdown itself.
  const float k = 0.5f + 0.5f * std::cos(secondsLeft * 3 * 2 * std::numbers::pi_v<float>);
  return {hurryColor.r + (hurryFlash.r - hurryColor.r) * k, hurryColor.g + (hurryFlash.g - hurryColor.g) * k,
          hurryColor.b + (hurryFlash.b - hurryColor.b) * k, 1};
}

void CountdownLook::Update() {
  if (!slider) return;
  eng::SceneObject* bar = slider->gameObject();
  const auto* box = bar->GetComponent<eng::LayoutBox>();
  const Vec2 size = box ? box->size : Vec2{};
  const Vec2 screen{static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight())};
  // Parking is judged with the unscaled size, since the scale set next depends on the answer.
  shown_ = bar->activeInHierarchy() && !Parked(bar->position().xy(), size, screen);
  bar->scale = shown_ ? barScale : 1.0f;
  bar->animOffset = OffsetFor(bar->position().xy(), size * bar->scale, lift, screen, margin);
  slider->fillColor = ColorFor(slider->value);
}

void CountdownLook::Draw(eng::DrawContext& ctx) {
  if (!slider || !shown_ || ctx.opacity <= 0) return;
  eng::SceneObject* bar = slider->gameObject();
  const auto* box = bar->GetComponent<eng::LayoutBox>();
  const float barH = box ? box->size.y * bar->scale : 0;
  // The number's centre sits half the scaled bar plus 0.62 of the text size above the drawn bar.
  const Vec2 at = bar->position().xy() + bar->animOffset + Vec2{0, barH / 2 + textSize * 0.62f};
  eng::TextStyle st;
  st.size = textSize;
  st.bold = true;
  st.color = Hurry(slider->value, hurrySeconds) ? ColorFor(slider->value) : Color{1, 1, 1, 1};
  st.color.a *= ctx.opacity;
  st.outline = 5;
  st.outlineColor = Color::Rgb8(46, 30, 60, ctx.opacity);
  ctx.renderer.DrawText(SecondsText(slider->value), eng::Rect::Centered(at, {200, textSize * 1.4f}), st);
}
