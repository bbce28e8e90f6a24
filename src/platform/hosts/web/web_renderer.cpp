#include "platform/hosts/web/web_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/draw/line_break.hpp"
#include "platform/hosts/web/web_js.hpp"

namespace eng {
namespace {

// Pictures not drawn for this many frames are let go on the page (drawn again, they are sent again).
constexpr std::uint64_t kMaxIdleFrames = 600;
constexpr std::uint64_t kEvictEvery = 60;
constexpr std::size_t kMaxWraps = 512;

// Rounds to the nearest step and then limits the result: 0.5 gives 127.5 and so 128, 1.2 gives 306
// and so 255.
int To8(float v) { return static_cast<int>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }
float Alpha(float a) { return std::clamp(a, 0.0f, 1.0f); }

// Edges on whole pixels, so that neighbouring shapes meet without seams (as on the desktop).
struct Snapped {
  float x, y, w, h;
};
// Rounds both edges rather than the width: a shape ending at 10.5 and one starting there both use
// 11. A thin shape is kept visible: x 10.1 with width 0.3 rounds to 10 on both sides, so the right
// edge moves to 11.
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
  ops_.clear();
  clips_.clear();
  Op op;
  op.kind = OpKind::Clear;
  op.f = {0, 0, 0, 0, 0, Alpha(clear.a)};
  op.c = {To8(clear.r), To8(clear.g), To8(clear.b)};
  Record(std::move(op));
}

void WebRenderer::FillRect(const Rect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  const Snapped s = Snap(r.x, Top(r), r.w, r.h);
  Op op;
  op.kind = OpKind::Fill;
  op.f = {s.x, s.y, s.w, s.h, 0, Alpha(c.a)};
  op.c = {To8(c.r), To8(c.g), To8(c.b)};
  Record(std::move(op));
}

void WebRenderer::FillRoundedRect(const Rect& r, float radius, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  const Snapped s = Snap(r.x, Top(r), r.w, r.h);
  const float rad = std::clamp(radius, 0.0f, std::min(s.w, s.h) / 2);
  Op op;
  op.kind = OpKind::Rounded;
  op.f = {s.x, s.y, s.w, s.h, rad, Alpha(c.a)};
  op.c = {To8(c.r), To8(c.g), To8(c.b)};
  Record(std::move(op));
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
  Op op;
  op.kind = OpKind::Sprite;
  op.id = s.id;
  op.f = {r.x, Top(r), r.w, r.h, 0, Alpha(tint.a)};
  op.c = {To8(tint.r), To8(tint.g), To8(tint.b)};
  // The first draw of the frame, an opaque picture over the whole screen: nothing of the clear shows.
  if (ops_.size() == 1 && it->second.opaque && op.c[0] == 255 && op.c[1] == 255 && op.c[2] == 255 &&
      tint.a >= 1 && r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(w_) &&
      r.y + r.h >= static_cast<float>(h_))
    ops_[0].covered = true;
  Record(std::move(op));
}

// The returned reference is good only until the entry is dropped, by a later Wrap that clears the
// full map or by End, so it has to be used at once. The text comes last in the key, so a '|'
// inside it cannot be mistaken for a separator.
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
  const Color& o = style.outlineColor;
  Op op;
  op.kind = OpKind::Text;
  op.text.assign(utf8);
  op.f = {box.x, Top(box), box.w, box.h, style.size, Alpha(style.color.a)};
  op.c = {To8(style.color.r), To8(style.color.g), To8(style.color.b)};
  op.t = {std::max(1.0f, style.lineSpacing * style.size), std::max(0.0f, style.outline), Alpha(o.a)};
  op.oc = {To8(o.r), To8(o.g), To8(o.b)};
  op.bold = style.bold;
  op.ha = static_cast<std::int8_t>(style.h == HAlign::Left ? 0 : style.h == HAlign::Right ? 2 : 1);
  op.va = static_cast<std::int8_t>(style.v == VAlign::Top ? 0 : style.v == VAlign::Bottom ? 2 : 1);
  Record(std::move(op));
}

void WebRenderer::Record(Op op) {
  op.clips = clips_;
  ops_.push_back(std::move(op));
}

void WebRenderer::Draw(const Op& op) const {
  const auto& [x, y, w, h, extra, a] = op.f;
  switch (op.kind) {
    case OpKind::Clear:
      pb_canvas_begin(op.c[0], op.c[1], op.c[2], a, op.covered ? 1 : 0);
      break;
    case OpKind::Fill:
      pb_canvas_fill_rect(x, y, w, h, op.c[0], op.c[1], op.c[2], a);
      break;
    case OpKind::Rounded:
      pb_canvas_fill_round_rect(x, y, w, h, extra, op.c[0], op.c[1], op.c[2], a);
      break;
    case OpKind::Sprite:
      pb_canvas_draw_sprite(static_cast<double>(op.id), x, y, w, h, op.c[0], op.c[1], op.c[2], a);
      break;
    case OpKind::Text:
      pb_canvas_text(op.text.data(), static_cast<int>(op.text.size()), x, y, w, h, extra, op.bold ? 1 : 0, op.ha,
                     op.va, op.t[0], op.c[0], op.c[1], op.c[2], a, op.t[1], op.oc[0], op.oc[1], op.oc[2], op.t[2]);
      break;
  }
}

// Each draw in the clips it was given (nested on the page as they were pushed).
void WebRenderer::DrawOps(std::size_t from, std::size_t to) const {
  const std::vector<std::array<float, 4>>* open = nullptr;
  auto popAll = [&] {
    if (open)
      for (std::size_t k = 0; k < open->size(); ++k) pb_canvas_pop_clip();
    open = nullptr;
  };
  for (std::size_t i = from; i < to; ++i) {
    const Op& op = ops_[i];
    if (!(open ? *open == op.clips : op.clips.empty())) {
      popAll();
      for (const auto& [x, y, w, h] : op.clips) pb_canvas_push_clip(x, y, w, h);
      if (!op.clips.empty()) open = &op.clips;
    }
    Draw(op);
  }
  popAll();
}

// Draws ops_[from, to) on the context in use; from the start, the background's canvas stands in for
// the draws it holds.
void WebRenderer::DrawFrom(std::size_t from, std::size_t to) const {
  if (from == 0 && baseFits_ && to >= baseOps_.size()) {
    pb_canvas_layer(6);
    from = baseOps_.size();
  }
  DrawOps(from, to);
}

// The draws the frame begins with that the last three frames began with too (the clear, the
// background, the stage, the board's frame) are kept drawn on a canvas of the page's own, which the
// frame copies in one pass; the rest is drawn over it. Beneath that, the clear and the opaque
// picture over the whole screen that hides it (the battle's background, scaled up from a small
// picture) are kept on a canvas of their own, so that a frame whose stable start is short (the
// enemy moving, the board shaking) copies them instead of scaling the picture up again, and so does
// a new layer. A frame the same as the last, draw for draw, leaves the canvas as it is. The same
// pixels as drawn one by one.
void WebRenderer::FinishFrame() {
  // The browser may let a canvas's pixels go (a page long in the background on a phone short of
  // memory) and give it back blank: what the canvases held is drawn again.
  if (pb_canvas_restored()) {
    layerOps_.clear();
    baseOps_.clear();
    lastDrawn_ = false;
  }
  std::size_t shared = 0;
  while (shared < ops_.size() && shared < lastOps_.size() && ops_[shared] == lastOps_[shared]) ++shared;
  const std::size_t stable = std::min(shared, lastShared_);
  const bool kept = composeLayers_ && shared == ops_.size() && shared == lastOps_.size() && lastDrawn_;
  const std::size_t baseLen = ops_.size() >= kBaseOps && ops_[0].covered ? kBaseOps : 0;
  baseFits_ = composeLayers_ && baseLen > 0 && baseOps_.size() == baseLen &&
              std::equal(baseOps_.begin(), baseOps_.end(), ops_.begin());
  // Made when the last frame began the same way: a background that changes every frame (a fade)
  // would only cost a copy more.
  if (composeLayers_ && !kept && baseLen > 0 && !baseFits_ && shared >= baseLen) {
    pb_canvas_layer(5);
    DrawOps(0, baseLen);
    pb_canvas_layer(0);
    baseOps_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(baseLen));
    baseFits_ = true;
  }
  const bool fits = !layerOps_.empty() && layerOps_.size() <= ops_.size() &&
                    std::equal(layerOps_.begin(), layerOps_.end(), ops_.begin());
  std::size_t from = 0;
  if (kept) {
    from = ops_.size();
    pb_canvas_layer(7);
  } else if (composeLayers_ && stable >= kLayerLeastOps && (!fits || stable > layerOps_.size())) {
    pb_canvas_layer(1);
    DrawFrom(0, stable);
    pb_canvas_layer(0);
    layerOps_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(stable));
    from = stable;
  } else if (composeLayers_ && fits) {
    from = layerOps_.size();
  }
  if (kept) {
  } else if (from > 0) {
    pb_canvas_layer(2);
    DrawOps(from, ops_.size());
  } else {
    DrawFrom(0, ops_.size());
  }
  layerDraws_ = from;
  lastDrawn_ = true;
  if (pb_canvas_checking()) {
    // The same frame drawn one by one on a canvas of its own, and the two compared.
    pb_canvas_layer(3);
    DrawOps(0, ops_.size());
    pb_canvas_layer(4);
  }
  lastShared_ = shared;
  std::swap(lastOps_, ops_);
  ops_.clear();
}

void WebRenderer::PushClip(const Rect& r) { clips_.push_back({r.x, Top(r), r.w, r.h}); }
void WebRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void WebRenderer::End() {
  FinishFrame();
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
