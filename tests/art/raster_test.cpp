// The rasteriser's measuring and conversion against plain loops written out here: a polygon's and a
// stroke's distance to the bit at points all over and around them (their edges are measured several
// at a time, and padded), and a canvas's bytes against the conversion of each pixel by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/raster.hpp"

namespace {

using art::V;

float PlainPolygon(const std::vector<V>& pts, float round, V p) {
  float d = 1e18f;
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
    const V from = pts[i], dir = pts[j] - pts[i];
    const float ee = art::Dot(dir, dir);
    const V w = p - from;
    const V b = w - dir * std::clamp(art::Dot(w, dir) * (ee > 0 ? 1.0f / ee : 0.0f), 0.0f, 1.0f);
    d = std::min(d, art::Dot(b, b));
    const bool c1 = p.y >= from.y, c2 = p.y < from.y + dir.y, c3 = dir.x * w.y > dir.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d) - round;
}

float PlainStroke(const std::vector<V>& pts, float width, V p) {
  float best = 1e9f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const V pa = p - pts[i], ba = pts[i + 1] - pts[i];
    const float bb = art::Dot(ba, ba);
    const float h = bb > 0 ? std::clamp(art::Dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, art::Dot(pa - ba * h, pa - ba * h));
  }
  if (pts.size() == 1) best = art::Dot(p - pts[0], p - pts[0]);
  return std::sqrt(best) - width * 0.5f;
}

// Points on a grid over the box grown by 12 (an odd step, so that they fall everywhere), and every
// corner itself with the points level with it, where the crossing test is at its boundary.
std::vector<V> PointsAround(const std::vector<V>& pts) {
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const V& q : pts) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  std::vector<V> out;
  for (float y = y0 - 12; y <= y1 + 12; y += 0.73f)
    for (float x = x0 - 12; x <= x1 + 12; x += 0.73f) out.push_back({x, y});
  for (const V& q : pts)
    for (float dx : {-3.0f, 0.0f, 0.5f, 3.0f}) out.push_back({q.x + dx, q.y});
  return out;
}

struct Outline {
  std::string name;
  std::vector<V> pts;
};

std::vector<Outline> Outlines() {
  return {
      {"triangle (one lane of padding)", {{10, 10}, {40, 12}, {22, 44}}},
      {"square (no padding)", {{0, 0}, {30, 0}, {30, 30}, {0, 30}}},
      {"pentagon (two blocks)", {{20, 0}, {40, 15}, {32, 40}, {8, 40}, {0, 15}}},
      {"concave wing of eight", {{186, 230}, {86, 132}, {34, 154}, {20, 296},
                                 {58, 276}, {88, 316}, {126, 290}, {168, 326}}},
      {"star of ten", art::StarPoints({50, 50}, 5, 40, 16, 0.3f)},
      {"crossing itself", {{0, 0}, {40, 40}, {40, 0}, {0, 40}}},
      {"a flat edge and a repeated corner", {{0, 0}, {20, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 10}}},
  };
}

TEST(Raster, PolygonDistanceIsThePlainEdgeLoopToTheBit) {
  for (const Outline& o : Outlines())
    for (float round : {0.0f, 8.0f}) {
      const art::Polygon poly{o.pts, round};
      int wrong = 0;
      for (const V& p : PointsAround(o.pts))
        if (poly(p) != PlainPolygon(o.pts, round, p) && ++wrong <= 3)
          ADD_FAILURE() << o.name << ", round " << round << ", at " << p.x << "," << p.y << ": " << poly(p)
                        << " against " << PlainPolygon(o.pts, round, p);
      EXPECT_EQ(wrong, 0) << o.name << ", round " << round;
    }
}

TEST(Raster, StrokeDistanceIsThePlainSegmentLoopToTheBit) {
  const std::vector<std::vector<V>> lines = {
      {{5, 5}},
      {{0, 0}, {30, 10}},
      {{0, 0}, {0, 0}, {10, 20}},  // a segment of no length
      {{0, 0}, {10, 5}, {20, 0}, {30, 5}},
      art::Curve(V{0, 0}, V{40, 60}, V{80, 0}),  // sixteen segments
      art::Curve(V{0, 0}, V{10, 50}, V{60, 50}, V{70, 0}, 9),
  };
  for (const auto& pts : lines) {
    const art::Stroke stroke{pts, 6};
    int wrong = 0;
    for (const V& p : PointsAround(pts))
      if (stroke(p) != PlainStroke(pts, 6, p)) ++wrong;
    EXPECT_EQ(wrong, 0) << pts.size() << " points";
  }
}

TEST(Raster, CanvasBytesAreEachPixelConvertedByItself) {
  // A paint whose alpha runs from none through the faintest to full, so that blocks of four pixels
  // are wholly transparent, mixed and opaque, on sizes that leave pixels over after the blocks.
  auto paint = [](V p) {
    const float a = std::fmod(p.x * 0.37f + p.y * 0.11f, 1.3f);
    const float alpha = a < 0.3f ? 0.0f : a < 0.35f ? 4e-6f : std::min(1.0f, a - 0.3f);
    return art::Col{std::fmod(p.x * 0.13f, 1.0f), std::fmod(p.y * 0.29f, 1.0f), 0.6f, alpha};
  };
  for (auto [w, h] : {std::pair{1, 1}, {3, 5}, {7, 9}, {16, 4}, {33, 17}}) {
    art::Canvas cv(w, h);
    cv.Flood(paint);
    const eng::Sprite s = cv.ToSprite("t");
    ASSERT_EQ(s.rgba.size(), static_cast<std::size_t>(w) * h * 4);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const art::Col c = paint(V{x + 0.5f, y + 0.5f});
        // Laid over transparent black, a pixel holds the colour times its alpha.
        const float premult[4] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
        auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        std::uint8_t want[4] = {0, 0, 0, 0};
        if (c.a > 1e-5f) {
          const float inv = 1.0f / c.a;
          for (int i = 0; i < 3; ++i) want[i] = to8(premult[i] * inv);
          want[3] = to8(c.a);
        }
        for (int i = 0; i < 4; ++i)
          if (s.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + i] != want[i]) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << w << " x " << h;
  }
}

}  // namespace
