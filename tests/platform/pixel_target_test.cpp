#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/pixel_target.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/hosts/sdl/sdl_handles.hpp"

namespace {

using namespace eng;

unsigned Div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The blend written out one pixel at a time, as the wide kernels must reproduce it.
void ReferenceOver(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* k) {
  std::uint8_t t[4];
  for (int c = 0; c < 4; ++c) t[c] = static_cast<std::uint8_t>(Div255(s[c] * k[c]));
  for (int c = 0; c < 4; ++c)
    d[c] = static_cast<std::uint8_t>(std::min(255u, t[c] + Div255(d[c] * (255u - t[3]))));
}

struct Buffer {
  int w, h, pitch;
  std::vector<std::uint8_t> px;
  Buffer(int w_, int h_, std::uint8_t fill)
      : w(w_), h(h_), pitch(w_ * 4 + 12), px(static_cast<std::size_t>(pitch) * h_, fill) {}
  PixelTarget Target(PixelOrder o = {}) { return PixelTarget(px.data(), w, h, pitch, o); }
  std::uint8_t* At(int x, int y) {
    return &px[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4];
  }
};

// A picture of premultiplied noise with runs of clear and opaque pixels (the kernels' shortcuts).
Picture Noise(int w, int h, std::mt19937& rng) {
  std::vector<std::uint8_t> straight(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    for (int c = 0; c < 3; ++c) straight[i + c] = static_cast<std::uint8_t>(rng());
    const int kind = static_cast<int>((i / 4 / 9) % 3);  // runs of nine
    straight[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(rng());
  }
  return Premultiply(straight.data(), w, h, {});
}

TEST(PixelTarget, DrawMatchesThePerPixelBlendForEveryWidthOffsetAndTint) {
  std::mt19937 rng(7);
  struct Case {
    int w, x;
    Rgba8 tint;
  };
  // Widths past every vector size and odd tails; plain, colour-only and translucent tints.
  for (Case c : {Case{1, 0, {255, 255, 255, 255}}, Case{3, 5, {255, 255, 255, 255}},
                 Case{17, 2, {255, 255, 255, 255}}, Case{31, 1, {200, 100, 50, 255}},
                 Case{40, 3, {255, 255, 255, 128}}, Case{45, 0, {90, 255, 10, 30}}}) {
    SCOPED_TRACE(::testing::Message() << "width " << c.w << " at " << c.x);
    Picture p = Noise(c.w, 3, rng);
    Buffer b(64, 8, 0);
    for (auto& v : b.px) v = static_cast<std::uint8_t>(rng());
    Buffer want = b;
    const std::uint8_t k[4] = {static_cast<std::uint8_t>(Div255(c.tint.r * c.tint.a)),
                               static_cast<std::uint8_t>(Div255(c.tint.g * c.tint.a)),
                               static_cast<std::uint8_t>(Div255(c.tint.b * c.tint.a)), c.tint.a};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < c.w; ++x)
        ReferenceOver(want.At(c.x + x, 2 + y), &p.px[(static_cast<std::size_t>(y) * c.w + x) * 4], k);
    b.Target().Draw(p, c.x, 2, c.tint);
    EXPECT_EQ(b.px, want.px);
  }
}

TEST(PixelTarget, FillBlendsAsSdlAndStaysInsideTheClip) {
  Buffer b(40, 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) {
      std::uint8_t* p = b.At(x, y);
      p[0] = 200, p[1] = 100, p[2] = 0, p[3] = 255;
    }
  PixelTarget t = b.Target();
  t.SetClip({2, 1, 33, 5});
  t.Fill({-5, -5, 100, 100}, {0, 0, 255, 128});  // far past the buffer: clipped
  EXPECT_EQ(b.At(1, 3)[0], 200);
  EXPECT_EQ(b.At(35, 3)[0], 200);
  EXPECT_EQ(b.At(10, 0)[0], 200);
  EXPECT_EQ(b.At(10, 6)[0], 200);
  for (int x = 2; x < 35; ++x) {
    const std::uint8_t* p = b.At(x, 3);
    // 50% blue over orange.
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 50);
    EXPECT_EQ(p[2], 128);
    EXPECT_EQ(p[3], 255);
  }
  t.Fill({2, 1, 33, 5}, {9, 8, 7, 255});  // opaque: replaced
  EXPECT_EQ(b.At(20, 2)[0], 9);
  EXPECT_EQ(b.At(20, 2)[3], 255);
}

TEST(PixelTarget, PicturesAreKeptInTheTargetsByteOrder) {
  const std::uint8_t red[4] = {255, 0, 0, 255};
  Picture p = Premultiply(red, 1, 1, {2, 1, 0});  // as BGRA memory
  EXPECT_EQ(p.px, (std::vector<std::uint8_t>{0, 0, 255, 255}));
  EXPECT_TRUE(p.opaque);
  Buffer b(4, 1, 0);
  PixelTarget t = b.Target({2, 1, 0});
  t.Draw(p, 0, 0, {255, 255, 255, 128});
  t.Fill({1, 0, 1, 1}, {0, 255, 0, 255});
  EXPECT_EQ(b.At(0, 0)[2], 128);  // red sits in byte 2
  EXPECT_EQ(b.At(0, 0)[0], 0);
  EXPECT_EQ(b.At(1, 0)[1], 255);
}

TEST(Resample, KeepsFlatPicturesFlatAndAveragesWhenShrinking) {
  std::vector<std::uint8_t> flat(7 * 5 * 4);
  for (std::size_t i = 0; i < flat.size(); i += 4)
    flat[i] = 90, flat[i + 1] = 160, flat[i + 2] = 30, flat[i + 3] = 255;
  const Picture src = Premultiply(flat.data(), 7, 5, {});
  for (auto [w, h] : {std::pair{7, 5}, {3, 2}, {1, 1}, {19, 23}, {8, 4}}) {
    Picture p = Resample(src, w, h);
    ASSERT_EQ(p.width, w);
    ASSERT_EQ(p.height, h);
    EXPECT_TRUE(p.opaque) << w << "x" << h;
    for (std::size_t i = 0; i < p.px.size(); i += 4) ASSERT_EQ(p.px[i + 1], 160) << w << "x" << h;
  }
  // Halving averages pairs: black and white columns turn grey, not one or the other.
  const std::uint8_t stripes[16] = {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255};
  Picture half = Resample(Premultiply(stripes, 4, 1, {}), 2, 1);
  EXPECT_NEAR(half.px[0], 128, 1);
  EXPECT_NEAR(half.px[4], 128, 1);
}

// The resampling written out one channel at a time in floats: for each axis the source pixels under
// an output pixel by overlap when shrinking, the two nearest centres when enlarging (edges clamped),
// across first at the source's height, then down, the sum rounded. The wide code must give its bytes.
TEST(Resample, MatchesTheTapsSummedOneChannelAtATime) {
  struct Tap {
    int j;
    float w;
  };
  auto taps = [](int sn, int dn) {
    std::vector<std::vector<Tap>> out(static_cast<std::size_t>(dn));
    const double scale = static_cast<double>(sn) / dn;
    for (int i = 0; i < dn; ++i) {
      auto& t = out[static_cast<std::size_t>(i)];
      if (dn < sn) {
        const double a = i * scale, b = (i + 1) * scale;
        for (int j = static_cast<int>(std::floor(a)); j < std::min(sn, static_cast<int>(std::ceil(b - 1e-9)));
             ++j)
          if (const double w = (std::min(b, j + 1.0) - std::max(a, static_cast<double>(j))) / scale; w > 1e-9)
            t.push_back({std::clamp(j, 0, sn - 1), static_cast<float>(w)});
      } else {
        const double c = (i + 0.5) * scale - 0.5;
        const int j = static_cast<int>(std::floor(c));
        const double f = c - j;
        if (j < 0 || j + 1 >= sn || f < 1e-9)
          t.push_back({std::clamp(j, 0, sn - 1), 1.0f});
        else
          t = {{j, static_cast<float>(1 - f)}, {j + 1, static_cast<float>(f)}};
      }
    }
    return out;
  };
  std::mt19937 rng(21);
  for (const auto [sw, sh, w, h] : {std::array{37, 29, 20, 41}, std::array{9, 12, 36, 48},
                                    std::array{50, 7, 13, 3}, std::array{5, 5, 17, 15}}) {
    SCOPED_TRACE(::testing::Message() << sw << "x" << sh << " to " << w << "x" << h);
    const Picture p = Noise(sw, sh, rng);
    const auto tx = taps(sw, w), ty = taps(sh, h);
    std::vector<std::uint8_t> want(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          float down = 0;
          for (const Tap& v : ty[static_cast<std::size_t>(y)]) {
            float across = 0;
            for (const Tap& u : tx[static_cast<std::size_t>(x)])
              across += u.w * static_cast<float>(p.px[(static_cast<std::size_t>(v.j) * sw + u.j) * 4 + c]);
            down += v.w * across;
          }
          want[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
              static_cast<std::uint8_t>(std::clamp(down + 0.5f, 0.0f, 255.0f));
        }
    EXPECT_EQ(ResampleByTaps(p, w, h).px, want);
  }
}

TEST(Resample, TransparentNeighboursDoNotDarkenEdges) {
  // White next to fully transparent black: premultiplied filtering fades alpha, not colour.
  const std::uint8_t px[8] = {255, 255, 255, 255, 0, 0, 0, 0};
  Picture p = Resample(Premultiply(px, 2, 1, {}), 8, 1);
  EXPECT_FALSE(p.opaque);
  for (int x = 0; x < 8; ++x) {
    const std::uint8_t* q = &p.px[static_cast<std::size_t>(x) * 4];
    if (q[3] > 8) {
      EXPECT_NEAR(q[0] * 255.0 / q[3], 255, 8) << x;  // unpremultiplied: still white
    }
  }
  EXPECT_EQ(p.px[3], 255);  // the ends keep the source pixels
  EXPECT_EQ(p.px[7 * 4 + 3], 0);
}

TEST(PixelTarget, StretchedDrawsMatchTheResampledPicture) {
  std::mt19937 rng(3);
  std::vector<std::uint8_t> straight(6 * 5 * 4);
  for (auto& v : straight) v = static_cast<std::uint8_t>(rng());
  const Picture src = Premultiply(straight.data(), 6, 5, {});
  const PixelRect r{3, 2, 23, 17};  // enlarged: both use bilinear weights
  Buffer a(32, 24, 40), b(32, 24, 40);
  a.Target().Draw(Resample(src, r.w, r.h), r.x, r.y, {255, 255, 255, 255});
  b.Target().DrawStretched(src, r, {255, 255, 255, 255});
  int worst = 0;
  for (std::size_t i = 0; i < a.px.size(); ++i) worst = std::max(worst, std::abs(a.px[i] - b.px[i]));
  EXPECT_LE(worst, 3);
  // Clipped to the buffer: the visible part only, nothing written past it.
  Buffer c(8, 8, 40);
  c.Target().DrawStretched(src, {-30, -30, 60, 60}, {255, 255, 255, 255});
  EXPECT_NE(c.At(4, 4)[3], 40);
}

// Sampled on the fly: the two source rows mixed with 8-bit weights, then the two columns, then
// blended; the wide kernels must give these bytes for every size, edge and clip.
TEST(PixelTarget, StretchedDrawsMatchThePerPixelSampling) {
  std::mt19937 rng(11);
  struct Case {
    int sw, sh;
    PixelRect r, clip;
    Rgba8 tint;
    bool figure = false;
  };
  const PixelRect all{0, 0, 64, 40};
  for (const Case& c : {
           Case{6, 5, {3, 2, 23, 17}, all, {255, 255, 255, 255}},    // enlarged
           Case{40, 30, {1, 1, 13, 11}, all, {255, 255, 255, 255}},  // shrunk
           Case{1, 1, {0, 0, 9, 7}, all, {255, 255, 255, 255}},      // one pixel: every pair clamped
           Case{9, 4, {-7, -3, 50, 30}, all, {200, 90, 40, 160}},    // past the edges, tinted
           Case{17, 13, {5, 4, 37, 29}, {9, 6, 21, 13}, {255, 255, 255, 255}},  // clipped inside
           Case{33, 3, {0, 10, 64, 5}, all, {255, 255, 255, 40}},               // the whole width, faint
           Case{24, 20, {4, 3, 50, 33}, all, {255, 255, 255, 255}, true},       // a figure, enlarged
           Case{60, 50, {2, 1, 29, 23}, all, {255, 200, 255, 255}, true},       // a figure, shrunk
       }) {
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " over " << c.r.w << "x" << c.r.h);
    Picture p = Noise(c.sw, c.sh, rng);
    if (c.figure)  // only a block in the middle has colour: rows start and end clear
      for (int y = 0; y < c.sh; ++y)
        for (int x = 0; x < c.sw; ++x)
          if (std::abs(2 * x - c.sw) + std::abs(2 * y - c.sh) > c.sw / 2)
            std::fill_n(&p.px[(static_cast<std::size_t>(y) * c.sw + x) * 4], 4, std::uint8_t{0});
    Buffer b(64, 40, 0);
    for (auto& v : b.px) v = static_cast<std::uint8_t>(rng());
    Buffer want = b;
    auto sample = [](int i, int sn, int dn, int& lo, int& hi) {
      const double at = (i + 0.5) * sn / dn - 0.5;
      const int j = static_cast<int>(std::floor(at));
      lo = std::clamp(j, 0, sn - 1);
      hi = std::clamp(j + 1, 0, sn - 1);
      return static_cast<unsigned>(std::lround((at - j) * 256));
    };
    const std::uint8_t k[4] = {static_cast<std::uint8_t>(Div255(c.tint.r * c.tint.a)),
                               static_cast<std::uint8_t>(Div255(c.tint.g * c.tint.a)),
                               static_cast<std::uint8_t>(Div255(c.tint.b * c.tint.a)), c.tint.a};
    const int x0 = std::max({c.r.x, c.clip.x, 0}), x1 = std::min({c.r.x + c.r.w, c.clip.x + c.clip.w, 64});
    const int y0 = std::max({c.r.y, c.clip.y, 0}), y1 = std::min({c.r.y + c.r.h, c.clip.y + c.clip.h, 40});
    for (int y = y0; y < y1; ++y) {
      int ya, yb;
      const unsigned fy = sample(y - c.r.y, c.sh, c.r.h, ya, yb);
      for (int x = x0; x < x1; ++x) {
        int xa, xb;
        const unsigned fx = sample(x - c.r.x, c.sw, c.r.w, xa, xb);
        std::uint8_t s[4];
        for (int ch = 0; ch < 4; ++ch) {
          auto px = [&](int col, int row) {
            return p.px[(static_cast<std::size_t>(row) * c.sw + col) * 4 + ch];
          };
          const unsigned left = (px(xa, ya) * (256 - fy) + px(xa, yb) * fy + 128) >> 8;
          const unsigned right = (px(xb, ya) * (256 - fy) + px(xb, yb) * fy + 128) >> 8;
          s[ch] = static_cast<std::uint8_t>((left * (256 - fx) + right * fx + 128) >> 8);
        }
        ReferenceOver(want.At(x, y), s, k);
      }
    }
    PixelTarget t = b.Target();
    t.SetClip(c.clip);
    t.DrawStretched(p, c.r, c.tint);
    EXPECT_EQ(b.px, want.px);
  }
}

// Enlarged 2, 4 or 8 times, a picture drawn from its source row by row gives the bytes of its
// resampled copy drawn (and Resample's shortcut the copy's bytes): for every factor on each axis,
// clipped, past the edges and tinted.
TEST(PixelTarget, MagnifiedDrawsMatchTheResampledCopy) {
  std::mt19937 rng(5);
  struct Case {
    int sw, sh, kx, ky;
    PixelRect at, clip;
    Rgba8 tint;
    bool opaque = false;
  };
  const PixelRect all{0, 0, 80, 72};
  for (const Case& c : {
           Case{9, 7, 4, 4, {3, 2, 36, 28}, all, {255, 255, 255, 255}, true},         // as the backgrounds
           Case{9, 7, 4, 4, {3, 2, 36, 28}, all, {255, 255, 255, 255}},               // translucent
           Case{5, 9, 2, 8, {-4, -9, 10, 72}, all, {255, 255, 255, 255}},             // past the edges
           Case{10, 8, 8, 2, {1, 30, 80, 16}, {13, 33, 37, 9}, {90, 200, 255, 180}},  // clipped, tinted
           Case{1, 1, 8, 8, {20, 20, 8, 8}, all, {255, 255, 255, 255}, true},         // one pixel
           Case{20, 18, 2, 2, {-5, 3, 40, 36}, {0, 10, 80, 1}, {255, 255, 255, 255}, true},  // one row
           Case{21, 3, 4, 8, {-3, 1, 84, 24}, {0, 0, 79, 72}, {255, 255, 255, 255}, true},   // wide, cut
           Case{19, 4, 4, 2, {1, 40, 76, 8}, {6, 0, 70, 72}, {255, 255, 255, 255}},  // wide, translucent
       }) {
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " times " << c.kx << "x" << c.ky);
    Picture p = Noise(c.sw, c.sh, rng);
    if (c.opaque) {
      for (std::size_t i = 3; i < p.px.size(); i += 4) p.px[i] = 255;
      p.opaque = true;
    }
    const PixelRect r{c.at.x, c.at.y, c.sw * c.kx, c.sh * c.ky};
    ASSERT_EQ(r.w, c.at.w);
    ASSERT_EQ(r.h, c.at.h);
    ASSERT_TRUE(MagnifiesExactly(p, r.w, r.h));
    const Picture copy = ResampleByTaps(p, r.w, r.h);
    ASSERT_EQ(copy.opaque, p.opaque);
    const Picture quick = Resample(p, r.w, r.h);  // the shortcut, made the same way
    EXPECT_EQ(quick.px, copy.px);
    EXPECT_EQ(quick.opaque, copy.opaque);
    Buffer want(80, 72, 0);
    for (auto& v : want.px) v = static_cast<std::uint8_t>(rng());
    Buffer got = want;
    PixelTarget tw = want.Target(), tg = got.Target();
    tw.SetClip(c.clip);
    tg.SetClip(c.clip);
    tw.Draw(copy, r.x, r.y, c.tint);
    tg.DrawMagnified(p, r, c.tint);
    EXPECT_EQ(got.px, want.px);
  }
  std::mt19937 any(1);
  const Picture p = Noise(10, 10, any);
  EXPECT_FALSE(MagnifiesExactly(p, 30, 30));  // three times: the copy's sums are not exact
  EXPECT_FALSE(MagnifiesExactly(p, 10, 40));  // one axis as it is
  EXPECT_FALSE(MagnifiesExactly(p, 160, 160));
  EXPECT_FALSE(MagnifiesExactly(p, 45, 40));
}

// A straight-alpha picture blended by the canvas comes out as SDL's software renderer draws the same
// pixels as a texture (as texts are drawn where there is no canvas): with and without alpha
// modulation, clear and opaque pixels among them, clipped and cut by the edges.
TEST(PixelTarget, StraightPicturesBlendAsSdlDrawsThem) {
  constexpr int kW = 96, kH = 64;
  std::mt19937 rng(9);
  std::vector<std::uint8_t> src(kW * kH * 4);
  for (auto& v : src) v = static_cast<std::uint8_t>(rng());
  for (std::size_t i = 0; i < src.size() / 4; ++i)
    if (i % 5 < 2) src[i * 4 + 3] = i % 5 == 0 ? 0 : 255;
  SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(dst);
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(SDL_CreateSoftwareRenderer(dst.get()));
  ASSERT_TRUE(sdl);
  TexturePtr tex(
      SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kW - 9, kH - 7));
  ASSERT_TRUE(tex);
  SDL_UpdateTexture(tex.get(), nullptr, src.data(), (kW - 9) * 4);
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  for (const int alpha : {255, 254, 200, 128, 37, 1}) {
    for (const SDL_Rect at : {SDL_Rect{0, 0, kW - 9, kH - 7}, SDL_Rect{-13, 11, kW - 9, kH - 7}}) {
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << " at " << at.x << "," << at.y);
      std::vector<std::uint8_t> under(kW * kH * 4);
      for (auto& v : under) v = static_cast<std::uint8_t>(rng());
      ASSERT_EQ(dst->pitch, kW * 4);
      std::memcpy(dst->pixels, under.data(), under.size());
      const SDL_Rect clip{3, 2, kW - 10, kH - 5};
      SDL_RenderSetClipRect(sdl.get(), &clip);
      SDL_SetTextureAlphaMod(tex.get(), static_cast<Uint8>(alpha));
      SDL_RenderCopy(sdl.get(), tex.get(), nullptr, &at);
      SDL_RenderFlush(sdl.get());
      PixelTarget t(under.data(), kW, kH, kW * 4, {});
      t.SetClip({clip.x, clip.y, clip.w, clip.h});
      t.DrawStraight(src.data(), kW - 9, kH - 7, at.x, at.y, static_cast<std::uint8_t>(alpha));
      EXPECT_EQ(0, std::memcmp(under.data(), dst->pixels, under.size()));
    }
  }
}

// A fill drawn over another buffer's pixels leaves what the fill over a copy of them would.
TEST(PixelTarget, FillOverAnotherBufferMatchesTheFillInPlace) {
  std::mt19937 rng(5);
  struct Case {
    PixelRect fill, clip;
    Rgba8 c;
  };
  for (const Case& c : {Case{{-4, -4, 80, 30}, {0, 0, 37, 9}, {255, 255, 255, 77}},
                        Case{{0, 0, 37, 9}, {3, 2, 29, 5}, {10, 20, 200, 250}},
                        Case{{5, 1, 1, 7}, {0, 0, 37, 9}, {0, 0, 0, 1}},
                        Case{{0, 0, 37, 9}, {0, 0, 37, 9}, {40, 50, 60, 255}},
                        Case{{0, 0, 37, 9}, {1, 1, 30, 6}, {40, 50, 60, 0}}}) {
    SCOPED_TRACE(::testing::Message() << "alpha " << int{c.c.a});
    Buffer under(37, 9, 0), out(37, 9, 0);
    for (auto& v : under.px) v = static_cast<std::uint8_t>(rng());
    for (auto& v : out.px) v = static_cast<std::uint8_t>(rng());
    // In place: the clip's part is the fill over under, the rest stays as out has it.
    Buffer want = out;
    Buffer filled = under;
    PixelTarget f = filled.Target();
    f.SetClip(c.clip);
    f.Fill(c.fill, c.c);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 37; ++x)
        if (x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y && y < c.clip.y + c.clip.h &&
            x >= c.fill.x && x < c.fill.x + c.fill.w && y >= c.fill.y && y < c.fill.y + c.fill.h)
          std::copy(filled.At(x, y), filled.At(x, y) + 4, want.At(x, y));
    PixelTarget t = out.Target();
    t.SetClip(c.clip);
    t.FillOver(under.px.data(), c.fill, c.c);
    EXPECT_EQ(out.px, want.px);
  }
}

TEST(PixelTarget, RoundedCornersAreAntiAliasedAndMirrored) {
  const int rad = 6;
  const RoundCorners corners = MakeRoundCorners(DiscQuadrant(rad), rad, {255, 255, 255, 255}, {});
  Buffer b(30, 20, 0);
  b.Target().FillRounded({0, 0, 30, 20}, corners, {255, 255, 255, 255});
  auto v = [&](int x, int y) { return static_cast<int>(b.At(x, y)[0]); };
  EXPECT_EQ(v(0, 0), 0);
  EXPECT_EQ(v(15, 10), 255);
  EXPECT_EQ(v(15, 0), 255);  // edges between corners are straight
  EXPECT_EQ(v(0, 10), 255);
  int partial = 0;
  for (int y = 0; y < rad; ++y)
    for (int x = 0; x < rad; ++x) {
      const int tl = v(x, y);
      EXPECT_EQ(tl, v(29 - x, y));
      EXPECT_EQ(tl, v(x, 19 - y));
      EXPECT_EQ(tl, v(29 - x, 19 - y));
      partial += tl > 0 && tl < 255;
    }
  EXPECT_GE(partial, 3);
  // Too small for its corners: a plain rectangle.
  Buffer s(10, 10, 0);
  s.Target().FillRounded({0, 0, 10, 4}, corners, {255, 255, 255, 255});
  EXPECT_EQ(s.At(0, 0)[0], 255);
}

}  // namespace
#endif  // PB_HAVE_SDL
