#pragma once
// Small drawing helpers shared by the services' overlays (ad, banner, share sheet).
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/renderer.hpp"

namespace eng::paint {

void Circle(Renderer& r, Vec2 centre, float radius, Color c);
void Pill(Renderer& r, const Rect& box, Color c);
// Horizontal bands from the bottom colour to the top colour.
void VerticalGradient(Renderer& r, const Rect& box, Color bottom, Color top, int bands = 16);
Color Mix(Color a, Color b, float t);
// A colour on the hue circle (h in turns, any real number).
Color Hue(float h, float saturation = 0.6f, float value = 0.95f, float alpha = 1.0f);
// Splits UTF-8 text into lines of at most maxEm character widths (full-width characters count 1,
// ASCII about half); existing line breaks are kept.
std::vector<std::string> WrapText(std::string_view utf8, float maxEm);
// Width in ems, as the game's fonts set them: full-width characters one em, ASCII and half-width
// kana about half. The overlays cannot ask the host's font; their boxes leave a little slack.
float Ems(std::string_view utf8);
std::string JoinLines(const std::vector<std::string>& lines, std::size_t maxLines);

}  // namespace eng::paint
