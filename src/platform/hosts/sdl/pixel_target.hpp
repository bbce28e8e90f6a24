#pragma once
// Drawing straight into a 32-bit pixel buffer (a software renderer's surface). SDL's software
// blitters blend through generic per-channel format code and rescale into a temporary surface on
// every scaled draw: far too slow for a phone screen of translucent layers each frame. Here
// pictures are kept premultiplied, in the buffer's byte order and, when possible, already at the
// size they are drawn, so that a draw is one pass of integer blending (AVX2 or SSE2 where the
// processor has them).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Byte offsets of the colour channels in a pixel; byte 3 is alpha (or unused).
struct PixelOrder {
  int r = 0, g = 1, b = 2;
  bool operator==(const PixelOrder&) const = default;
};

// Output pixels, top-left origin, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A 0-1 channel as 0-255, rounded.
inline std::uint8_t To8(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

// Straight (not premultiplied) 8-bit colour.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Premultiplied pixels in a buffer's byte order, top row first, rows packed.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> px;
  bool opaque = false;  // every alpha is 255
  std::size_t bytes() const { return px.size(); }
};

// A straight-alpha RGBA8 picture (w * h * 4 bytes) premultiplied into the order.
Picture Premultiply(const std::uint8_t* rgba, int w, int h, PixelOrder order);
// The picture at w x h, each axis on its own: areas averaged when shrinking, bilinear when
// enlarging (edges clamped).
Picture Resample(const Picture& src, int w, int h);
// Resample for any size, tap by tap in floats; Resample's shortcut for MagnifiesExactly sizes gives
// the same bytes.
Picture ResampleByTaps(const Picture& src, int w, int h);
// Whether Resample(p, w, h) enlarges p 2, 4 or 8 times along each axis: its arithmetic is then exact
// in integers, so that DrawMagnified gives the copy's pixels without making it.
bool MagnifiesExactly(const Picture& p, int w, int h);
// Coverage (0-255) of the top-left quarter of an anti-aliased disc of radius rad: rad x rad.
std::vector<std::uint8_t> DiscQuadrant(int rad);

// The corners of a rounded rectangle of one colour, premultiplied, rad x rad: the top-left one and
// its mirror image, the top-right one (the bottom corners are their rows upside down).
struct RoundCorners {
  int rad = 0;
  Picture left, right;
  std::size_t bytes() const { return left.bytes() + right.bytes(); }
};
// quadrant: DiscQuadrant(rad).
RoundCorners MakeRoundCorners(const std::vector<std::uint8_t>& quadrant, int rad, Rgba8 c, PixelOrder order);

// A view of the pixels; draws blend as SDL's BLEND mode does (colour * alpha + destination *
// (1 - alpha), alpha likewise), clipped to the clip rectangle.
class PixelTarget {
 public:
  PixelTarget() = default;
  PixelTarget(std::uint8_t* pixels, int w, int h, int pitch, PixelOrder order);
  explicit operator bool() const { return px_ != nullptr; }
  std::uint8_t* pixels() const { return px_; }

  void SetClip(const PixelRect& r);  // kept inside the buffer
  const PixelRect& clip() const { return clip_; }

  void Fill(const PixelRect& r, Rgba8 c);
  // The pixels of under (a buffer of this one's size and pitch) with r filled over them, as Fill
  // would leave them; elsewhere this target's pixels are left alone.
  void FillOver(const std::uint8_t* under, const PixelRect& r, Rgba8 c);
  // r with rounded corners of colour c (made for this target's order); a plain fill when they
  // do not fit.
  void FillRounded(const PixelRect& r, const RoundCorners& corners, Rgba8 c);
  // The picture, multiplied by tint, with its top-left corner at (x, y).
  void Draw(const Picture& p, int x, int y, Rgba8 tint);
  // The picture stretched over r, sampled bilinearly for each pixel drawn: for sizes that keep
  // changing, where resampling the whole picture would cost more than the draw.
  void DrawStretched(const Picture& p, const PixelRect& r, Rgba8 tint);
  // A straight-alpha picture in this target's byte order (w x h, rows packed) with its top-left
  // corner at (x, y), blended as SDL 2's software renderer blends a texture of the same format
  // with the alpha modulation given (texts: SDL draws them elsewhere, and they must look the same
  // on every path). Alpha modulation 255 and below take SDL's two different roundings.
  void DrawStraight(const std::uint8_t* rgba, int w, int h, int x, int y, std::uint8_t alphaMod);
  // Draw(ResampleByTaps(p, r.w, r.h), r.x, r.y, tint), pixel for pixel, for a size
  // MagnifiesExactly allows, each row made from p as it is drawn.
  void DrawMagnified(const Picture& p, const PixelRect& r, Rgba8 tint);

 private:
  std::uint8_t* Row(int y) const { return px_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
  // The tint as per-byte factors for premultiplied pixels (0-255), in the buffer's order.
  void TintFactors(Rgba8 tint, std::uint8_t k[4]) const;

  std::uint8_t* px_ = nullptr;
  int w_ = 0, h_ = 0, pitch_ = 0;
  PixelOrder order_;
  PixelRect clip_;
};

}  // namespace eng
