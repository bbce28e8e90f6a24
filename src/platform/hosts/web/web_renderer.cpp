#include "platform/hosts/web/web_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/draw/line_break.hpp"
#include "platform/hosts/web/web_js.hpp"

namespace eng {
namespace {

// Pictures not drawn for this many frames are let go on the page (drawn again, they are sent again).
constexpr std::uint64_t kMaxIdleFrames = 600;
constexpr std::uint64_t kEvictEvery = 60;
constexpr std::size_t kMaxWraps = 512;

int To8(float v) { return static_cast<int>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }
float Alpha(float a) { return std::clamp(a, 0.0f, 1.0f); }

// Edges on whole pixels, so that neighbouring shapes meet without seams (as on the desktop).
struct Snapped {
  float x, y, w, h;
};
Snapped Snap(float x, float y, float w, float h) {
  float x0 = std::round(x), x1 = std::round(x + w), y0 = std::round(y), y1 = std::round(y + h);
  if (x1 == x0 && w > 0) x1 += 1;
  if (y1 == y0 && h > 0) y1 += 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

WebRenderer::WebRenderer(int logicalWidth, int logicalHeight) : w_(logicalWidth), h_(logicalHeight) {
  pb_canvas_setup(w_, h_);
}

WebRenderer::~WebRenderer() {
  for (const auto& [id, u] : sprites_) pb_canvas_free_sprite(static_cast<double>(id));
}

void WebRenderer::Begin(Color clear) {
  ++frame_;
  clear_ = clear;
  clearPending_ = true;
}

// The frame's clear waits for its first draw: under an opaque picture over the whole screen (a
// battle's background) it would be drawn for nothing.
void WebRenderer::ClearNow(bool covered) {
  if (!clearPending_) return;
  clearPending_ = false;
  pb_canvas_begin(To8(clear_.r), To8(clear_.g), To8(clear_.b), Alpha(clear_.a), covered ? 1 : 0);
}

void WebRenderer::FillRect(const Rect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  ClearNow(false);
  const Snapped s = Snap(r.x, Top(r), r.w, r.h);
  pb_canvas_fill_rect(s.x, s.y, s.w, s.h, To8(c.r), To8(c.g), To8(c.b), Alpha(c.a));
}

void WebRenderer::FillRoundedRect(const Rect& r, float radius, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  const Snapped s = Snap(r.x, Top(r), r.w, r.h);
  ClearNow(false);
  const float rad = std::clamp(radius, 0.0f, std::min(s.w, s.h) / 2);
  pb_canvas_fill_round_rect(s.x, s.y, s.w, s.h, rad, To8(c.r), To8(c.g), To8(c.b), Alpha(c.a));
}

void WebRenderer::DrawSprite(const Sprite& s, const Rect& r, Color tint) {
  if (r.w <= 0 || r.h <= 0 || tint.a <= 0 || s.width <= 0 || s.height <= 0) return;
  if (s.rgba.size() < static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4) return;
  auto it = sprites_.find(s.id);
  if (it == sprites_.end() || it->second.w != s.width || it->second.h != s.height) {
    pb_canvas_upload_sprite(static_cast<double>(s.id), s.rgba.data(), s.width, s.height);
    bool opaque = true;
    for (std::size_t i = 3; i < s.rgba.size() && opaque; i += 4) opaque = s.rgba[i] == 255;
    it = sprites_.insert_or_assign(s.id, Uploaded{s.width, s.height, 0, opaque}).first;
  }
  it->second.lastUsed = frame_;
  ClearNow(it->second.opaque && To8(tint.r) == 255 && To8(tint.g) == 255 && To8(tint.b) == 255 && tint.a >= 1 &&
           r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(w_) && r.y + r.h >= static_cast<float>(h_));
  pb_canvas_draw_sprite(static_cast<double>(s.id), r.x, Top(r), r.w, r.h, To8(tint.r), To8(tint.g),
                        To8(tint.b), Alpha(tint.a));
}

const std::string& WebRenderer::Wrap(std::string_view text, float size, bool bold, float width) {
  char head[48];
  std::snprintf(head, sizeof head, "%.2f|%d|%.1f|", static_cast<double>(size), bold ? 1 : 0,
                static_cast<double>(width));
  std::string key = head;
  key.append(text);
  auto it = wraps_.find(key);
  if (it == wraps_.end()) {
    if (wraps_.size() >= kMaxWraps) wraps_.clear();  // labels that change every frame: start afresh
    auto measure = [&](std::string_view s) {
      return static_cast<float>(pb_canvas_measure(s.data(), static_cast<int>(s.size()), size, bold ? 1 : 0));
    };
    it = wraps_.emplace(std::move(key), Wrapped{BreakLines(text, width, measure), 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.lines;
}

void WebRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
  if (text.empty() || !(style.size >= 1)) return;
  if (style.color.a <= 0 && (style.outline <= 0 || style.outlineColor.a <= 0)) return;
  // The glyphs (not the outline) keep inside the box, as with alignment.
  const std::string_view utf8 =
      style.wrap ? std::string_view(Wrap(text, style.size, style.bold, box.w)) : text;
  const int h = style.h == HAlign::Left ? 0 : style.h == HAlign::Right ? 2 : 1;
  const int v = style.v == VAlign::Top ? 0 : style.v == VAlign::Bottom ? 2 : 1;
  const Color& o = style.outlineColor;
  ClearNow(false);
  pb_canvas_text(utf8.data(), static_cast<int>(utf8.size()), box.x, Top(box), box.w, box.h, style.size,
                 style.bold ? 1 : 0, h, v, std::max(1.0f, style.lineSpacing * style.size), To8(style.color.r),
                 To8(style.color.g), To8(style.color.b), Alpha(style.color.a), std::max(0.0f, style.outline),
                 To8(o.r), To8(o.g), To8(o.b), Alpha(o.a));
}

void WebRenderer::End() {
  ClearNow(false);
  pb_canvas_end();
  if (frame_ % kEvictEvery != 0) return;
  std::vector<std::uint64_t> idle;
  for (const auto& [id, u] : sprites_)
    if (u.lastUsed + kMaxIdleFrames < frame_) idle.push_back(id);
  for (std::uint64_t id : idle) {
    pb_canvas_free_sprite(static_cast<double>(id));
    sprites_.erase(id);
  }
  for (auto it = wraps_.begin(); it != wraps_.end();)
    it = it->second.lastUsed + kMaxIdleFrames < frame_ ? wraps_.erase(it) : std::next(it);
}

}  // namespace eng
