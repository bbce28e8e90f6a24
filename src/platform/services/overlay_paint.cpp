/*
 * Builds circles, pills and gradients out of the renderer's rectangle calls, mixes colours, and
 * estimates and wraps text without asking a font. The text functions walk UTF-8 by the lead byte
 * of each sequence and do not check the bytes that follow. WrapText gives lines that JoinLines can
 * cut to a number and join again.
 */
#include "platform/services/overlay_paint.hpp"

#include <algorithm>
#include <cmath>

namespace eng::paint {

void Circle(Renderer& r, Vec2 centre, float radius, Color c) {
  r.FillRoundedRect(Rect::Centered(centre, {radius * 2, radius * 2}), radius, c);
}

// Half the shorter side is the largest radius that fits, so the short ends become half circles.
void Pill(Renderer& r, const Rect& box, Color c) { r.FillRoundedRect(box, std::min(box.w, box.h) / 2, c); }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void VerticalGradient(Renderer& r, const Rect& box, Color bottom, Color top, int bands) {
  bands = std::max(1, bands);
  const float h = box.h / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    // Each band takes the colour at its middle: with 16 bands t runs from 0.03125 to 0.96875, so
    // neither end colour is drawn pure.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
    // Bands overlap by a pixel so that no seam shows between them.
    r.FillRect({box.x, box.y + h * static_cast<float>(i), box.w, h + 1.0f}, Mix(bottom, top, t));
  }
}

Color Hue(float h, float s, float v, float alpha) {
  // Keeps the fraction of a turn, also for negative hues: -0.25 becomes 0.75.
  h = h - std::floor(h);
  const float x = h * 6.0f;
  // A tiny negative hue can round up to exactly 1, which makes x 6; the remainder brings it back
  // to sector 0.
  const int sector = static_cast<int>(x) % 6;
  const float f = x - std::floor(x);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

namespace {
// Length in bytes of the UTF-8 sequence that starts with byte b (1 for stray bytes).
std::size_t SeqLen(unsigned char b) {
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}
}  // namespace

float Ems(std::string_view s) {
  float ems = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // A sequence cut off at the end still counts as a whole character; i then passes the end and
    // the loop stops.
    const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // U+FF61..U+FF9F (half-width kana) start with EF BD A1..EF BE 9F.
    const bool halfKana =
        n == 3 && b == 0xEF && i + 1 < s.size() &&
        (static_cast<unsigned char>(s[i + 1]) == 0xBD || static_cast<unsigned char>(s[i + 1]) == 0xBE);
    ems += n == 1 || halfKana ? 0.55f : 1.0f;
    i += n;
  }
  return ems;
}

std::vector<std::string> WrapText(std::string_view s, float maxEm) {
  std::vector<std::string> lines(1);
  float width = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == '\n') {
      lines.emplace_back();
      width = 0;
      ++i;
      continue;
    }
    const std::size_t n = std::min(SeqLen(b), s.size() - i);
    const float w = n == 1 ? 0.55f : 1.0f;
    // A character wider than maxEm still goes on an empty line, so a narrow limit gives one
    // character per line and no blank lines between.
    if (width + w > maxEm && !lines.back().empty()) {
      lines.emplace_back();
      width = 0;
    }
    lines.back().append(s.substr(i, n));
    width += w;
    i += n;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::size_t maxLines) {
  std::string out;
  const std::size_t n = std::min(lines.size(), maxLines);
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  // The mark is added to the last kept line without measuring, so that line can run slightly past
  // its wrap width.
  if (lines.size() > maxLines) out += "…";
  return out;
}

}  // namespace eng::paint
