#include "art/raster.hpp"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace art {

float Ellipse::operator()(V p) const {
  V q = p - c;
  if (rot != 0) q = Turn(q, turn);
  // Cheap distance estimate, exact on the axes and good enough near the edge.
  const float k0 = Len(V{q.x / rx, q.y / ry});
  const float k1 = Len(V{q.x / (rx * rx), q.y / (ry * ry)});
  if (k1 < 1e-6f) return -std::min(rx, ry);
  return k0 * (k0 - 1) / k1;
}

float RoundRect::operator()(V p) const {
  V q = p - c;
  if (rot != 0) q = Turn(q, turn);
  const float rr = std::min(r, std::min(hw, hh));
  const float dx = std::fabs(q.x) - hw + rr;
  const float dy = std::fabs(q.y) - hh + rr;
  const float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f) - rr;
}

Polygon::Polygon(std::vector<V> pts, float round) : round_(round) {
  const std::size_t n = pts.size();
  edges_.reserve(n);
  box_ = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const V e = pts[j] - pts[i];
    const float ee = Dot(e, e);
    edges_.push_back({pts[i], e, ee > 0 ? 1.0f / ee : 0.0f});
    box_ = box_.Join(Box{pts[i].x, pts[i].y, pts[i].x, pts[i].y});
  }
  box_ = box_.Grow(round);
}

float Polygon::operator()(V p) const {
  float d = 1e18f;
  bool inside = false;
  for (const Edge& ed : edges_) {
    const V w = p - ed.from;
    const V b = w - ed.dir * std::clamp(Dot(w, ed.dir) * ed.invLen2, 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    // Crossing test along the edge from this corner to the previous one.
    const float y0 = ed.from.y, y1 = ed.from.y + ed.dir.y;
    const bool c1 = p.y >= y0, c2 = p.y<y1, c3 = ed.dir.x * w.y> ed.dir.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d) - round_;
}

float Stroke::operator()(V p) const {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const V pa = p - pts[i], ba = pts[i + 1] - pts[i];
    const float bb = Dot(ba, ba);
    const float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, Dot(pa - ba * h, pa - ba * h));
  }
  if (pts.size() == 1) best = Dot(p - pts[0], p - pts[0]);
  return std::sqrt(best) - width * 0.5f;
}

Box Stroke::bounds() const {
  Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const V& q : pts) b = b.Join(Box{q.x, q.y, q.x, q.y});
  return b.Grow(width * 0.5f);
}

std::vector<V> Curve(V a, V ctrl, V b, int steps) {
  std::vector<V> out;
  out.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps, u = 1 - t;
    out.push_back(a * (u * u) + ctrl * (2 * u * t) + b * (t * t));
  }
  return out;
}

std::vector<V> Curve(V a, V c1, V c2, V b, int steps) {
  std::vector<V> out;
  out.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps, u = 1 - t;
    out.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t));
  }
  return out;
}

std::vector<V> StarPoints(V c, int n, float outer, float inner, float rot) {
  std::vector<V> out;
  const float pi = 3.14159265f;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = rot - pi / 2 + pi * i / n;
    const float r = (i % 2 == 0) ? outer : inner;
    out.push_back(c + V{std::cos(a) * r, std::sin(a) * r});
  }
  return out;
}

eng::Sprite Canvas::ToSprite(std::string name) const {
  eng::Sprite s;
  s.name = std::move(name);
  s.width = w_;
  s.height = h_;
  s.rgba.resize(px_.size());
  const float* src = px_.data();
  std::uint8_t* dst = s.rgba.data();
  const std::size_t n = px_.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  // A pixel at a time in one register, the same arithmetic as below: the division and products are
  // exact IEEE operations, min and max clamp, the conversion truncates like the cast, and the packs
  // never saturate values of 0.5 to 255.5.
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k255 = _mm_set1_ps(255.0f),
               half = _mm_set1_ps(0.5f), tiny = _mm_set1_ps(1e-5f);
  for (; i < n; i += 4) {
    const __m128 v = _mm_loadu_ps(src + i);
    const __m128 a = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 keep = _mm_cmpgt_ps(a, tiny);
    __m128 c = _mm_mul_ps(v, _mm_div_ps(one, a));
    // The alpha lane keeps the alpha itself.
    const __m128 alphaLane = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    c = _mm_or_ps(_mm_and_ps(alphaLane, v), _mm_andnot_ps(alphaLane, c));
    c = _mm_min_ps(_mm_max_ps(c, zero), one);
    __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, k255), half));
    q = _mm_and_si128(q, _mm_castps_si128(keep));
    q = _mm_packs_epi32(q, q);
    q = _mm_packus_epi16(q, q);
    const int px = _mm_cvtsi128_si32(q);
    std::memcpy(dst + i, &px, 4);
  }
#endif
  auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (; i < n; i += 4) {
    const float a = src[i + 3];
    if (a <= 1e-5f) continue;  // left transparent black
    const float inv = 1.0f / a;
    dst[i] = to8(src[i] * inv);
    dst[i + 1] = to8(src[i + 1] * inv);
    dst[i + 2] = to8(src[i + 2] * inv);
    dst[i + 3] = to8(a);
  }
  return s;
}

}  // namespace art
