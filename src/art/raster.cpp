#include "art/raster.hpp"

#include <array>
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

namespace {

// Lays out n items of five columns in blocks of four (see Polygon and Stroke), padding the last block
// with the given item.
template <class Columns>
std::vector<float> Blocks(std::size_t n, Columns columns, std::array<float, 5> padding) {
  const std::size_t blocks = (n + 3) / 4;
  std::vector<float> out(blocks * 20);
  for (std::size_t i = 0; i < blocks * 4; ++i) {
    const std::array<float, 5> c = i < n ? columns(i) : padding;
    for (std::size_t k = 0; k < 5; ++k) out[(i / 4) * 20 + k * 4 + i % 4] = c[k];
  }
  return out;
}

// Column k of item i.
inline float At(const std::vector<float>& blocks, std::size_t i, std::size_t k) {
  return blocks[(i / 4) * 20 + k * 4 + i % 4];
}

#if defined(__SSE2__)
inline float LeastLane(__m128 v) {
  v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
  v = _mm_min_ss(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_cvtss_f32(v);
}
#endif

}  // namespace

// The padding of a polygon's edges: a point edge far below everything, whose distance squared is
// infinite and which no row crosses (a point is below it, never at or above it).
constexpr std::array<float, 5> kNoEdge{0, 1e30f, 0, 0, 0};

Polygon::Polygon(std::vector<V> pts, float round) : count_(static_cast<int>(pts.size())), round_(round) {
  const std::size_t n = pts.size();
  edges_ = Blocks(n, [&](std::size_t i) {
    const V e = pts[i == 0 ? n - 1 : i - 1] - pts[i];  // from this corner to the previous one
    const float ee = Dot(e, e);
    return std::array<float, 5>{pts[i].x, pts[i].y, e.x, e.y, ee > 0 ? 1.0f / ee : 0.0f};
  }, kNoEdge);
  box_ = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const V& q : pts) box_ = box_.Join(Box{q.x, q.y, q.x, q.y});
  box_ = box_.Grow(round);
}

float Polygon::operator()(V p) const {
  // The nearest point of every edge, and the crossings of a ray from p to the right, whose count
  // tells inside from outside. Four edges at a time where the vector unit allows, each lane the same
  // operations in the same order as the plain loop, so that the distance is the same to the bit.
  float d = 1e18f;
  bool inside = false;
  std::size_t i = 0;
  const auto n = static_cast<std::size_t>(count_);
#if defined(__SSE2__)
  const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), zero = _mm_setzero_ps(), one = _mm_set1_ps(1);
  __m128 best = _mm_set1_ps(d);
  unsigned crossings = 0;  // each lane's count of crossings, modulo two
  for (; i < n; i += 4) {
    const float* e = &edges_[i * 5];
    const __m128 fx = _mm_loadu_ps(e), fy = _mm_loadu_ps(e + 4), dx = _mm_loadu_ps(e + 8),
                 dy = _mm_loadu_ps(e + 12), inv = _mm_loadu_ps(e + 16);
    const __m128 wx = _mm_sub_ps(px, fx), wy = _mm_sub_ps(py, fy);
    __m128 t = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(wx, dx), _mm_mul_ps(wy, dy)), inv);
    t = _mm_min_ps(_mm_max_ps(t, zero), one);
    const __m128 bx = _mm_sub_ps(wx, _mm_mul_ps(dx, t)), by = _mm_sub_ps(wy, _mm_mul_ps(dy, t));
    best = _mm_min_ps(best, _mm_add_ps(_mm_mul_ps(bx, bx), _mm_mul_ps(by, by)));
    const __m128 c1 = _mm_cmpge_ps(py, fy), c2 = _mm_cmplt_ps(py, _mm_add_ps(fy, dy)),
                 c3 = _mm_cmpgt_ps(_mm_mul_ps(dx, wy), _mm_mul_ps(dy, wx));
    // A crossing where the three tests agree (all true or all false).
    const __m128 differ = _mm_or_ps(_mm_xor_ps(c1, c2), _mm_xor_ps(c2, c3));
    crossings ^= ~static_cast<unsigned>(_mm_movemask_ps(differ));
  }
  d = LeastLane(best);
  inside = __builtin_parity(crossings & 15) != 0;  // the lanes' crossings taken together
#endif
  for (; i < n; ++i) {
    const V from{At(edges_, i, 0), At(edges_, i, 1)}, dir{At(edges_, i, 2), At(edges_, i, 3)};
    const V w = p - from;
    const V b = w - dir * std::clamp(Dot(w, dir) * At(edges_, i, 4), 0.0f, 1.0f);
    d = std::min(d, Dot(b, b));
    // Crossing test along the edge from this corner to the previous one.
    const float y0 = from.y, y1 = from.y + dir.y;
    const bool c1 = p.y >= y0, c2 = p.y<y1, c3 = dir.x * w.y> dir.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d) - round_;
}

Stroke::Stroke(std::vector<V> pts, float width) : only_(pts[0]), half_(width * 0.5f) {
  auto segment = [&](std::size_t i) {
    const V ba = pts[i + 1] - pts[i];
    return std::array<float, 5>{pts[i].x, pts[i].y, ba.x, ba.y, Dot(ba, ba)};
  };
  if (pts.size() > 1) segs_ = Blocks(pts.size() - 1, segment, segment(0));  // padded with the first again
  box_ = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const V& q : pts) box_ = box_.Join(Box{q.x, q.y, q.x, q.y});
  box_ = box_.Grow(half_);
}

float Stroke::operator()(V p) const {
  if (segs_.empty()) return std::sqrt(Dot(p - only_, p - only_)) - half_;
  const std::size_t n = segs_.size() / 5;  // segments with the padding
  float best = 1e9f;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Four segments at a time, each lane as the plain loop below (the padding repeats a segment).
  const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), zero = _mm_setzero_ps(), one = _mm_set1_ps(1);
  __m128 least = _mm_set1_ps(best);
  for (; i < n; i += 4) {
    const float* s = &segs_[i * 5];
    const __m128 ax = _mm_sub_ps(px, _mm_loadu_ps(s)), ay = _mm_sub_ps(py, _mm_loadu_ps(s + 4));
    const __m128 bx = _mm_loadu_ps(s + 8), by = _mm_loadu_ps(s + 12), bb = _mm_loadu_ps(s + 16);
    __m128 h = _mm_div_ps(_mm_add_ps(_mm_mul_ps(ax, bx), _mm_mul_ps(ay, by)), bb);
    h = _mm_and_ps(_mm_min_ps(_mm_max_ps(h, zero), one), _mm_cmpgt_ps(bb, zero));
    const __m128 qx = _mm_sub_ps(ax, _mm_mul_ps(bx, h)), qy = _mm_sub_ps(ay, _mm_mul_ps(by, h));
    least = _mm_min_ps(least, _mm_add_ps(_mm_mul_ps(qx, qx), _mm_mul_ps(qy, qy)));
  }
  best = LeastLane(least);
#endif
  for (; i < n; ++i) {
    const V pa = p - V{At(segs_, i, 0), At(segs_, i, 1)}, ba{At(segs_, i, 2), At(segs_, i, 3)};
    const float bb = At(segs_, i, 4);
    const float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, Dot(pa - ba * h, pa - ba * h));
  }
  return std::sqrt(best) - half_;
}

// Returns steps + 1 points including both ends; steps must be above 0. Halfway, the weights are a
// quarter, a half and a quarter.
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
    // Subtracting a quarter turn puts the first point straight up, as y grows downward.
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
  // Four pixels at a time, each the same arithmetic as the plain loop below: one division gives the
  // four alphas' reciprocals (exact IEEE operations, like the plain loop's), each pixel is multiplied
  // by its reciprocal in the colour lanes and by 1 in the alpha lane (so the alpha stays itself), and
  // a pixel left transparent is multiplied by 0; min and max clamp, the conversion truncates like the
  // cast, and the packs never saturate values of 0.5 to 255.5.
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k255 = _mm_set1_ps(255.0f),
               half = _mm_set1_ps(0.5f), tiny = _mm_set1_ps(1e-5f);
  auto quantise = [&](__m128 v, __m128 by) {
    const __m128 c = _mm_min_ps(_mm_max_ps(_mm_mul_ps(v, by), zero), one);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, k255), half));
  };
  for (; i + 16 <= n; i += 16) {
    const __m128 v0 = _mm_loadu_ps(src + i), v1 = _mm_loadu_ps(src + i + 4), v2 = _mm_loadu_ps(src + i + 8),
                 v3 = _mm_loadu_ps(src + i + 12);
    const __m128 a = _mm_shuffle_ps(_mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 3, 3, 3)),
                                    _mm_shuffle_ps(v2, v3, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 keep = _mm_cmpgt_ps(a, tiny);
    if (_mm_movemask_ps(keep) == 0) continue;  // four transparent pixels: left as the zeros they are
    const __m128 inv = _mm_and_ps(_mm_div_ps(one, a), keep), unit = _mm_and_ps(one, keep);
    const __m128 lo = _mm_unpacklo_ps(inv, unit), hi = _mm_unpackhi_ps(inv, unit);  // (1/a, 1) pairs
    const __m128i q0 = quantise(v0, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 0, 0)));
    const __m128i q1 = quantise(v1, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(3, 2, 2, 2)));
    const __m128i q2 = quantise(v2, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(1, 0, 0, 0)));
    const __m128i q3 = quantise(v3, _mm_shuffle_ps(hi, hi, _MM_SHUFFLE(3, 2, 2, 2)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3)));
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
