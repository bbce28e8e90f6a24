#pragma once
// A tiny software rasteriser for the pictures the game makes at start-up: shapes are signed-distance
// functions in pixels (negative inside), so every edge is anti-aliased and soft shadows are a wider edge.
// The canvas works in premultiplied float RGBA with y down (row 0 at the top), like eng::Sprite.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/sprite.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace art {

struct V {
  float x = 0, y = 0;
  constexpr V() = default;
  constexpr V(float x_, float y_) : x(x_), y(y_) {}
  constexpr V operator+(V o) const { return {x + o.x, y + o.y}; }
  constexpr V operator-(V o) const { return {x - o.x, y - o.y}; }
  constexpr V operator*(float s) const { return {x * s, y * s}; }
};
inline float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
inline float Len(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// Turns p by the angle whose cosine and sine are cs.x and cs.y.
inline V Turn(V p, V cs) { return {cs.x * p.x - cs.y * p.y, cs.y * p.x + cs.x * p.y}; }
inline V Rotate(V p, float rad) { return Turn(p, V{std::cos(rad), std::sin(rad)}); }

// Straight (not premultiplied) colour, components 0..1.
struct Col {
  float r = 0, g = 0, b = 0, a = 1;
};
constexpr Col Hex(std::uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, a};
}
constexpr Col Grey(float v, float a = 1) { return {v, v, v, a}; }
inline Col Mix(Col a, Col b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Col Darker(Col c, float t) { return Mix(c, Col{0.12f, 0.08f, 0.16f, c.a}, t); }  // toward warm ink
inline Col Lighter(Col c, float t) { return Mix(c, Col{1, 1, 1, c.a}, t); }
inline Col Alpha(Col c, float a) { return {c.r, c.g, c.b, a}; }

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] Box Grow(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  [[nodiscard]] Box Join(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  [[nodiscard]] Box Meet(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  [[nodiscard]] Box Move(V d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
};

// ---- Shapes: float operator()(V) is the distance, bounds() a box that holds the inside. ----
// kExact: the distance is a true distance to the edge (it changes by at most 1 per pixel moved), or of
// true distances combined by min, max, the smooth union and offsets, which keep that; else an
// estimate that may change faster.

struct Circle {
  static constexpr bool kExact = true;
  V c;
  float r;
  float operator()(V p) const { return Len(p - c) - r; }
  [[nodiscard]] Box bounds() const { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
};

struct Ellipse {
  static constexpr bool kExact = false;  // an estimate, off by up to a third away from the axes
  Ellipse(V c_, float rx_, float ry_, float rot_ = 0)
      : c(c_), rx(rx_), ry(ry_), rot(rot_), turn(std::cos(-rot_), std::sin(-rot_)) {}
  V c;
  float rx, ry;
  float rot = 0;  // radians, clockwise on screen
  V turn;         // cos and sin of -rot, made once rather than at every point
  float operator()(V p) const;
  [[nodiscard]] Box bounds() const {
    const float m = std::max(rx, ry);
    return {c.x - m, c.y - m, c.x + m, c.y + m};
  }
};

struct RoundRect {
  static constexpr bool kExact = true;
  RoundRect(V c_, float hw_, float hh_, float r_, float rot_ = 0)
      : c(c_), hw(hw_), hh(hh_), r(r_), rot(rot_), turn(std::cos(-rot_), std::sin(-rot_)) {}
  V c;
  float hw, hh;  // half width and half height
  float r;       // corner radius
  float rot = 0;
  V turn;
  float operator()(V p) const;
  [[nodiscard]] Box bounds() const {
    if (rot == 0) return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    const float m = std::sqrt(hw * hw + hh * hh);
    return {c.x - m, c.y - m, c.x + m, c.y + m};
  }
};

class Polygon {
 public:
  static constexpr bool kExact = true;
  // round rounds the corners by growing the shape.
  Polygon(std::vector<V> pts, float round = 0);
  float operator()(V p) const;
  [[nodiscard]] Box bounds() const { return box_; }

 private:
  // The edges in blocks of four, each block five columns of four (from.x, from.y, dir.x, dir.y,
  // 1 / |dir|^2), the last block padded with an edge that is never near and never crossed.
  std::vector<float> edges_;
  int count_;
  float round_;
  Box box_;
};

// A polyline drawn with a round pen.
class Stroke {
 public:
  static constexpr bool kExact = true;
  Stroke(std::vector<V> pts, float width);
  float operator()(V p) const;
  [[nodiscard]] Box bounds() const { return box_; }

 private:
  // The segments in blocks of four, each block five columns of four (start.x, start.y, along.x,
  // along.y, |along|^2), the last block padded with copies of the first segment.
  std::vector<float> segs_;
  V only_;  // the one point of a stroke that has no segment
  float half_;
  Box box_;
};

// Points along a quadratic or cubic curve, for strokes and polygons.
std::vector<V> Curve(V a, V ctrl, V b, int steps = 16);
std::vector<V> Curve(V a, V c1, V c2, V b, int steps = 20);
// A star with n points around c.
std::vector<V> StarPoints(V c, int n, float outer, float inner, float rot = 0);

// ---- Combinators ----

template <class A, class B>
struct UnionT {
  static constexpr bool kExact = A::kExact && B::kExact;
  A a;
  B b;
  float k;  // smoothing radius, 0 for a hard union
  float operator()(V p) const {
    const float da = a(p), db = b(p);
    if (k <= 0) return std::min(da, db);
    const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
    return db + (da - db) * h - k * h * (1 - h);
  }
  [[nodiscard]] Box bounds() const { return a.bounds().Join(b.bounds()); }
};
template <class A, class B>
UnionT<A, B> Union(A a, B b, float smooth = 0) {
  return {std::move(a), std::move(b), smooth};
}

template <class A, class B>
struct SubT {
  static constexpr bool kExact = A::kExact && B::kExact;
  A a;
  B b;
  float operator()(V p) const { return std::max(a(p), -b(p)); }
  [[nodiscard]] Box bounds() const { return a.bounds(); }
};
template <class A, class B>
SubT<A, B> Sub(A a, B b) {
  return {std::move(a), std::move(b)};
}

template <class A, class B>
struct InterT {
  static constexpr bool kExact = A::kExact && B::kExact;
  A a;
  B b;
  float operator()(V p) const { return std::max(a(p), b(p)); }
  [[nodiscard]] Box bounds() const { return a.bounds().Meet(b.bounds()); }
};
template <class A, class B>
InterT<A, B> Inter(A a, B b) {
  return {std::move(a), std::move(b)};
}

template <class A>
struct GrowT {
  static constexpr bool kExact = A::kExact;
  A a;
  float d;
  float operator()(V p) const { return a(p) - d; }
  [[nodiscard]] Box bounds() const { return a.bounds().Grow(d); }
};
template <class A>
GrowT<A> Grow(A a, float d) {
  return {std::move(a), d};
}

template <class A>
struct MoveT {
  static constexpr bool kExact = A::kExact;
  A a;
  V d;
  float operator()(V p) const { return a(p - d); }
  [[nodiscard]] Box bounds() const { return a.bounds().Move(d); }
};
template <class A>
MoveT<A> Move(A a, V d) {
  return {std::move(a), d};
}

// The band of width w around the shape's edge.
template <class A>
struct RingT {
  static constexpr bool kExact = A::kExact;
  A a;
  float w;
  float operator()(V p) const { return std::fabs(a(p)) - w * 0.5f; }
  [[nodiscard]] Box bounds() const { return a.bounds().Grow(w); }
};
template <class A>
RingT<A> Ring(A a, float w) {
  return {std::move(a), w};
}

// What Sub(Grow(a, w), Grow(a, -1.5f)) gives, with one distance of a per point instead of two.
template <class A>
struct BandT {
  static constexpr bool kExact = A::kExact;
  A a;
  float w;
  float operator()(V p) const {
    const float d = a(p);
    return std::max(d - w, -(d - -1.5f));
  }
  [[nodiscard]] Box bounds() const { return a.bounds().Grow(w); }
};

// ---- Paints: Col operator()(V) ----

struct Solid {
  Col c;
  Col operator()(V) const { return c; }
};
struct Linear {
  V a, b;
  Col c0, c1;
  Col operator()(V p) const {
    const V d = b - a;
    const float t = std::clamp(Dot(p - a, d) / std::max(1e-6f, Dot(d, d)), 0.0f, 1.0f);
    return Mix(c0, c1, t);
  }
};
struct Radial {
  V c;
  float r;
  Col c0, c1;
  Col operator()(V p) const { return Mix(c0, c1, std::clamp(Len(p - c) / r, 0.0f, 1.0f)); }
};

// atan2 to about 0.01 radians, several times cheaper than std::atan2 (used per pixel by Rays).
inline float FastAtan2(float y, float x) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  const float mx = std::max(ax, ay);
  if (mx < 1e-9f) return 0;
  const float a = std::min(ax, ay) / mx;
  const float s = a * a;
  float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
  if (ay > ax) r = 1.57079637f - r;
  if (x < 0) r = 3.14159274f - r;
  if (y < 0) r = -r;
  return r;
}

// Sun-burst rays around c: n rays of colour col (its alpha included), transparent between them.
struct Rays {
  V c;
  int n;
  Col col;
  float fill = 0.5f;  // share of each period covered by the ray
  Col operator()(V p) const {
    const V d = p - c;
    const float period = 6.2831853f / n;
    float f = (FastAtan2(d.y, d.x) + 3.14159265f) / period;
    f -= std::floor(f);
    // Distance to the ray's edge in pixels, for a smooth edge.
    const float edge = std::min(f, fill - f) * period * Len(d);
    return Alpha(col, col.a * std::clamp(edge + 0.5f, 0.0f, 1.0f));
  }
};

// Paints that are the same all along a row, worked out once a row: a top-to-bottom gradient gives
// exactly the same colour at every x (its x term is a product with 0).
template <class P>
bool SameAlongRows(const P&) {
  return false;
}
inline bool SameAlongRows(const Solid&) { return true; }
inline bool SameAlongRows(const Linear& l) { return l.a.x == l.b.x; }

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4) {}
  [[nodiscard]] int width() const { return w_; }
  [[nodiscard]] int height() const { return h_; }

  // Paints the shape. soft is the edge width in pixels: 1 gives a crisp anti-aliased edge, more a blur.
  // Works in square tiles: one distance at a tile's centre tells whether the whole tile is outside (skipped)
  // or inside (filled without further distances), since a true distance changes by at most 1 per pixel
  // (an estimate, given room, by a third more); tiles on the edge are split down to 4x4, whose rows are
  // measured pixel by pixel, skipping the pixels that the last distance already places.
  template <class S, class P>
  void Fill(const S& s, const P& paint, float soft = 1.0f, float opacity = 1.0f) {
    const Box b = s.bounds().Grow(soft + 1);
    Region r{std::max(0, static_cast<int>(std::floor(b.x0))), std::max(0, static_cast<int>(std::floor(b.y0))),
             std::min(w_, static_cast<int>(std::ceil(b.x1))),
             std::min(h_, static_cast<int>(std::ceil(b.y1)))};
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
    const float inv = 1.0f / soft;
    const bool smooth = soft > 1.5f;
    const bool alongRows = SameAlongRows(paint);
    // The pixels from x0 to x1 of a row that lie wholly inside.
    auto inner = [&](float* row, int x0, int x1, float py) {
      if (alongRows) {
        const Ink ink(paint(V{x0 + 0.5f, py}), opacity);
        for (int x = x0; x < x1; ++x) ink.Over(row + x * 4);
      } else {
        for (int x = x0; x < x1; ++x) Blend(row + x * 4, paint(V{x + 0.5f, py}), opacity);
      }
    };
    auto pixels = [&](int tx, int ty, int ex, int ey, bool inside) {
      for (int y = ty; y < ey; ++y) {
        float* row = &px_[(static_cast<std::size_t>(y) * w_) * 4];
        const float py = y + 0.5f;
        if (inside) {
          inner(row, tx, ex, py);
          continue;
        }
        const Tint rowPaint(alongRows ? paint(V{tx + 0.5f, py}) : Col{});
        const Ink rowInside(rowPaint, opacity);
        for (int x = tx; x < ex;) {
          const V p{x + 0.5f, py};
          const float d = s(p);
          // With a true distance, the pixels after one well inside or outside are known without their
          // own: the distance changes by at most one a pixel.
          int known = 0;
          if constexpr (S::kExact) {
            const float margin = std::fabs(d) - 0.5f * soft - 0.01f;
            if (margin >= 1) known = static_cast<int>(std::min(margin, static_cast<float>(ex - x - 1)));
          }
          float cov = 0.5f - d * inv;
          if (cov <= 0) {
            x += 1 + known;
            continue;
          }
          if (cov > 1) cov = 1;
          if (smooth) cov = cov * cov * (3 - 2 * cov);
          if (alongRows)
            Ink(rowPaint, cov * opacity).Over(row + x * 4);
          else
            Blend(row + x * 4, paint(p), cov * opacity);
          ++x;
          // Known and covered: inside, as far as the margin reaches.
          if (alongRows) {
            for (const int end = x + known; x < end; ++x) rowInside.Over(row + x * 4);
          } else {
            inner(row, x, x + known, py);
            x += known;
          }
        }
      }
    };
    // 0: outside, 1: inside, 2: on the edge. The reach has room for the estimates that are not exact
    // distances (ellipses, smooth unions).
    auto classify = [&](int tx, int ty, int ex, int ey) {
      const float half = 0.5f * static_cast<float>(std::max(ex - tx, ey - ty));
      const float reach = S::kExact ? half * 1.4143f + 0.01f : half * 1.4143f * 1.3f + 1.0f;
      const float dc = s(V{(tx + ex) * 0.5f, (ty + ey) * 0.5f});
      if (dc - reach >= 0.5f * soft) return 0;
      if (dc + reach <= -0.5f * soft) return 1;
      return 2;
    };
    constexpr int kTile = 16, kSub = 4;
    for (int ty = r.y0; ty < r.y1; ty += kTile)
      for (int tx = r.x0; tx < r.x1; tx += kTile) {
        const int ex = std::min(tx + kTile, r.x1), ey = std::min(ty + kTile, r.y1);
        const int k = classify(tx, ty, ex, ey);
        if (k == 0) continue;
        if (k == 1) {
          pixels(tx, ty, ex, ey, true);
          continue;
        }
        for (int sy = ty; sy < ey; sy += kSub)
          for (int sx = tx; sx < ex; sx += kSub) {
            const int fx = std::min(sx + kSub, ex), fy = std::min(sy + kSub, ey);
            const int c = classify(sx, sy, fx, fy);
            if (c != 0) pixels(sx, sy, fx, fy, c == 1);
          }
      }
  }
  template <class S>
  void Fill(const S& s, Col c, float soft = 1.0f) {
    Fill(s, Solid{c}, soft);
  }

  // A sticker-style part: an outline of the given width around the shape, then the shape itself.
  template <class S, class P>
  void Outlined(const S& s, const P& paint, Col outline, float width) {
    Fill(Band(s, width), Solid{outline});
    Fill(s, paint);
  }

  // The outline band of a shape: from width outside its edge to just inside it, where the shape's own
  // fill covers the seam. Cheaper than filling the grown shape, whose inside would be painted over anyway.
  template <class S>
  static BandT<S> Band(const S& s, float width) {
    return {s, width};
  }

  // A blurred copy of the shape, moved by offset, under what is drawn next.
  template <class S>
  void Shadow(const S& s, Col c, float blur, V offset = {0, 0}) {
    Fill(Move(s, offset), Solid{c}, blur);
  }

  // Lowers the existing alpha inside the shape (cuts holes).
  template <class S>
  void Erase(const S& s, float soft = 1.0f) {
    const Box b = s.bounds().Grow(soft + 1);
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(b.x1)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float cov = std::clamp(0.5f - s(V{x + 0.5f, y + 0.5f}) / soft, 0.0f, 1.0f);
        float* d = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        for (int i = 0; i < 4; ++i) d[i] *= 1 - cov;
      }
  }

  // Fills the whole canvas with a paint (for backgrounds).
  template <class P>
  void Flood(const P& paint) {
    for (int y = 0; y < h_; ++y) {
      float* row = &px_[static_cast<std::size_t>(y) * w_ * 4];
      if (SameAlongRows(paint)) {
        const Ink ink(paint(V{0.5f, y + 0.5f}), 1);
        for (int x = 0; x < w_; ++x) ink.Over(row + x * 4);
      } else {
        for (int x = 0; x < w_; ++x) Blend(row + x * 4, paint(V{x + 0.5f, y + 0.5f}), 1);
      }
    }
  }

  [[nodiscard]] eng::Sprite ToSprite(std::string name) const;

 private:
  struct Region {
    int x0, y0, x1, y1;
  };
  // A colour as the blending takes it, made once for many pixels.
  struct Tint {
    explicit Tint(Col c) : a(c.a) {
#if defined(__SSE2__)
      rgb1 = _mm_set_ps(1, c.b, c.g, c.r);
#else
      col = c;
#endif
    }
    float a;
#if defined(__SSE2__)
    __m128 rgb1;
#else
    Col col;
#endif
  };
  // A colour at a coverage, ready to lay over pixels: d = c * a + d * (1 - a) in each channel, and
  // a + d * (1 - a) in alpha.
  class Ink {
   public:
    Ink(const Tint& t, float cov) : a_(t.a * cov) {
#if defined(__SSE2__)
      add_ = _mm_mul_ps(t.rgb1, _mm_set1_ps(a_));  // 1 * a is a, exactly
      keep_ = _mm_set1_ps(1 - a_);
#else
      c_ = t.col;
#endif
    }
    Ink(Col c, float cov) : Ink(Tint(c), cov) {}
    void Over(float* d) const {
#if defined(__SSE2__)
      _mm_storeu_ps(d, _mm_add_ps(add_, _mm_mul_ps(_mm_loadu_ps(d), keep_)));
#else
      const float k = 1 - a_;
      d[0] = c_.r * a_ + d[0] * k;
      d[1] = c_.g * a_ + d[1] * k;
      d[2] = c_.b * a_ + d[2] * k;
      d[3] = a_ + d[3] * k;
#endif
    }

   private:
    float a_;
#if defined(__SSE2__)
    __m128 add_, keep_;
#else
    Col c_;
#endif
  };
  static void Blend(float* d, Col c, float cov) { Ink(c, cov).Over(d); }
  // The canvas's floats, transparent black to begin with. They come from calloc: memory the system
  // hands out fresh is zero already, so a large canvas is not cleared a second time.
  class Floats {
   public:
    explicit Floats(std::size_t n) : n_(n), p_(Get(std::calloc(std::max<std::size_t>(n, 1), sizeof(float)))) {}
    Floats(const Floats& o) : n_(o.n_), p_(Get(std::malloc(std::max<std::size_t>(n_, 1) * sizeof(float)))) {
      std::copy(o.p_.get(), o.p_.get() + n_, p_.get());
    }
    Floats(Floats&& o) noexcept : n_(std::exchange(o.n_, 0)), p_(std::move(o.p_)) {}
    Floats& operator=(Floats o) noexcept {
      std::swap(n_, o.n_);
      std::swap(p_, o.p_);
      return *this;
    }
    ~Floats() = default;
    float& operator[](std::size_t i) { return p_.get()[i]; }
    [[nodiscard]] const float* data() const { return p_.get(); }
    [[nodiscard]] std::size_t size() const { return n_; }

   private:
    struct Free {
      void operator()(float* p) const { std::free(p); }
    };
    static float* Get(void* p) {
      if (p == nullptr) throw std::bad_alloc();
      return static_cast<float*>(p);
    }
    std::size_t n_;
    std::unique_ptr<float, Free> p_;
  };
  int w_, h_;
  Floats px_;
};

// Small deterministic random numbers for scattered details (stars, dots, grass).
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  std::uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // 0..1
  float Range(float a, float b) { return a + (b - a) * Unit(); }

 private:
  std::uint32_t s_;
};

}  // namespace art
