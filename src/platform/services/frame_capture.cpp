/*
 * Records each drawing call of a frame as an entry in a list, then plays the list into another
 * renderer at a different size. Begin empties the list and the kept sprites, so one capture holds
 * one frame. Replay maps each rectangle from the captured screen to the target and issues the
 * calls in their first order, so later drawing still covers earlier.
 */
#include "platform/services/frame_capture.hpp"

#include <algorithm>

namespace eng {

void FrameCapture::Begin(Color clear) {
  ops_.clear();
  sprites_.clear();
  clear_ = clear;
  begun_ = true;
}

void FrameCapture::FillRect(const Rect& r, Color c) { ops_.push_back({Kind::Rect, r, c, 0, nullptr, {}, {}}); }

void FrameCapture::FillRoundedRect(const Rect& r, float radius, Color c) {
  ops_.push_back({Kind::Rounded, r, c, radius, nullptr, {}, {}});
}

void FrameCapture::DrawSprite(const Sprite& s, const Rect& r, Color tint) {
  // The first sprite drawn under an id is copied, and later draws with that id in the frame share
  // the copy, so replay does not need the caller's sprite.
  auto& kept = sprites_[s.id];
  if (!kept) kept = std::make_shared<const Sprite>(s);
  ops_.push_back({Kind::Sprite, r, tint, 0, kept, {}, {}});
}

void FrameCapture::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  ops_.push_back({Kind::Text, box, style.color, 0, nullptr, std::string(utf8), style});
}

void FrameCapture::PushClip(const Rect& r) { ops_.push_back({Kind::Clip, r, {}, 0, nullptr, {}, {}}); }
void FrameCapture::PopClip() { ops_.push_back({Kind::Unclip, {}, {}, 0, nullptr, {}, {}}); }

void FrameCapture::Replay(Renderer& r, const Rect& into) const {
  if (!begun_ || w_ <= 0 || h_ <= 0) return;
  const float sx = into.w / static_cast<float>(w_), sy = into.h / static_cast<float>(h_);
  // Radii, text sizes and outlines take the smaller scale, so they still fit when the target has
  // other proportions: with sx 0.25 and sy 0.2, a radius of 40 becomes 8.
  const float s = std::min(sx, sy);
  auto map = [&](const Rect& a) { return Rect{into.x + a.x * sx, into.y + a.y * sy, a.w * sx, a.h * sy}; };
  auto outside = [&](const Rect& a) {
    return a.x >= into.x + into.w || a.y >= into.y + into.h || a.x + a.w <= into.x || a.y + a.h <= into.y;
  };
  // Plain rectangles can be cut to the thumbnail exactly; the rest may overhang a little.
  auto clip = [&](Rect a) {
    const float x0 = std::max(a.x, into.x), y0 = std::max(a.y, into.y);
    const float x1 = std::min(a.x + a.w, into.x + into.w), y1 = std::min(a.y + a.h, into.y + into.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  };
  r.FillRect(into, clear_);
  for (const Op& op : ops_) {
    const Rect m = map(op.rect);
    // Clips are passed on before the outside test, since dropping one of a pair would leave the
    // target's pushes and pops unbalanced.
    if (op.kind == Kind::Clip) {
      r.PushClip(m);
      continue;
    }
    if (op.kind == Kind::Unclip) {
      r.PopClip();
      continue;
    }
    if (outside(m)) continue;
    switch (op.kind) {
      case Kind::Rect: r.FillRect(clip(m), op.color); break;
      case Kind::Rounded: r.FillRoundedRect(m, op.radius * s, op.color); break;
      case Kind::Sprite: r.DrawSprite(*op.sprite, m, op.color); break;
      case Kind::Clip:
      case Kind::Unclip:
        break;
      case Kind::Text: {
        TextStyle st = op.style;
        st.size *= s;
        st.outline *= s;
        r.DrawText(op.text, m, st);
        break;
      }
    }
  }
}

}  // namespace eng
