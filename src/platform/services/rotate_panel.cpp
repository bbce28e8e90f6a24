/*
 * Covers the screen with a drawn upright phone, a turning arrow and the game's text while the
 * sideways flag is set. Sizes scale with the screen's width, and the group is placed from the
 * middle of its height.
 */
#include "platform/services/rotate_panel.hpp"

namespace eng {

void RotatePanel::Draw(Renderer& r, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 1080.0f;
  r.FillRect({0, 0, fw, fh}, Color::Rgb8(28, 21, 56));
  // A phone standing upright, with its screen and a turning arrow beside it.
  const Rect phone = Rect::Centered({fw / 2, fh / 2 + 180 * u}, {300 * u, 540 * u});
  r.FillRoundedRect(phone, 48 * u, Color::Rgb8(240, 236, 250));
  r.FillRoundedRect(Rect::Centered({fw / 2, fh / 2 + 180 * u}, {252 * u, 440 * u}), 20 * u,
                    Color::Rgb8(92, 170, 240));
  // y grows upwards, so phone.y is the lower edge and this bar sits in the 50-unit border below
  // the phone's screen.
  r.FillRoundedRect(Rect::Centered({fw / 2, phone.y + 26 * u}, {90 * u, 14 * u}), 7 * u,
                    Color::Rgb8(28, 21, 56));
  TextStyle st;
  st.size = 88 * u;
  st.bold = true;
  st.color = {1, 1, 1, 1};
  r.DrawText(text, {0, fh / 2 - 330 * u, fw, 140 * u}, st);
  st.size = 130 * u;
  st.color = Color::Rgb8(255, 205, 86);
  r.DrawText("↻", {phone.x + phone.w, phone.y + phone.h - 200 * u, 200 * u, 200 * u}, st);
}

std::optional<OverlayShown> RotatePanel::Shown() const {
  if (!sideways) return std::nullopt;
  // Reports the size given at construction, while Draw uses the size passed to it.
  return OverlayShown{"rotate", {0, 0, static_cast<float>(w_), static_cast<float>(h_)}, "", "", text};
}

}  // namespace eng
