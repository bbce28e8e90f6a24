#ifdef PB_HAVE_SDL
// The software renderers' own drawing: pictures kept at the sizes drawn, and the same look as
// drawing through SDL (what a window's renderer does).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/japanese_font_probe.hpp"

namespace {

using namespace eng;

using sdltest::HaveJapaneseFont;

// A smooth picture with a transparent corner, so that filtering differences stay small.
Sprite Gradient(int w, int h, bool opaque) {
  Sprite s;
  s.width = w;
  s.height = h;
  s.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(255 * x / (w - 1));
      p[1] = static_cast<std::uint8_t>(255 * y / (h - 1));
      p[2] = 120;
      p[3] = opaque || x + y > 3 ? 255 : 0;
    }
  return s;
}

void Frame(SdlRenderer& r, const Sprite& s, const Rect& at) {
  r.Begin({0, 0, 0, 1});
  r.DrawSprite(s, at, {1, 1, 1, 1});
  r.End();
}

TEST(SoftwareSpriteCache, KeepsSteadySizesSamplesTweensAndLetsGo) {
  auto r = SdlRenderer::CreateOffscreen(200, 200);
  ASSERT_TRUE(r);
  const Sprite s = Gradient(16, 16, false);
  for (int i = 0; i < 5; ++i) Frame(*r, s, {10, 10, 50, 50});
  EXPECT_EQ(r->cachedScaledSprites(), 1u);
  // A size that changes every frame is drawn without keeping a copy of each.
  for (int i = 1; i <= 60; ++i) Frame(*r, s, {10, 10, 50.0f + i, 50.0f + i});
  EXPECT_EQ(r->cachedScaledSprites(), 1u);
  // Once it holds still, it is kept.
  for (int i = 0; i < 3; ++i) Frame(*r, s, {10, 10, 110, 110});
  EXPECT_EQ(r->cachedScaledSprites(), 2u);
  // Copies not drawn for a while (longer than a turn of the battle) are let go, then the sprite.
  for (int i = 0; i < 320; ++i) {
    r->Begin({0, 0, 0, 1});
    r->End();
  }
  EXPECT_EQ(r->cachedScaledSprites(), 0u);
  EXPECT_EQ(r->cachedSpriteTextures(), 1u);
  for (int i = 0; i < 600; ++i) {
    r->Begin({0, 0, 0, 1});
    r->End();
  }
  EXPECT_EQ(r->cachedSpriteTextures(), 0u);
}

TEST(SoftwareSpriteCache, TweenFramesLookLikeSteadyOnes) {
  const Sprite s = Gradient(16, 12, false);
  const Rect at{7, 9, 77, 61};
  auto steady = SdlRenderer::CreateOffscreen(100, 100);
  for (int i = 0; i < 3; ++i) Frame(*steady, s, at);  // kept copy by now
  auto tween = SdlRenderer::CreateOffscreen(100, 100);
  Frame(*tween, s, {7, 9, 60, 50});
  Frame(*tween, s, at);  // a new size the frame after another: sampled on the fly
  ASSERT_EQ(tween->cachedScaledSprites(), 1u);
  const auto a = steady->ReadPixels(), b = tween->ReadPixels();
  ASSERT_EQ(a.size(), b.size());
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  EXPECT_LE(worst, 4);
}

// The same shapes drawn through SDL's renderer (a window's path) and straight into the pixels.
TEST(SoftwareSpriteCache, DrawsAsSdlDoes) {
  const int w = 120, h = 160;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  ASSERT_TRUE(surface);
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sw(SDL_CreateSoftwareRenderer(surface.get()),
                                                            SDL_DestroyRenderer);
  ASSERT_TRUE(sw);
  SdlRenderer viaSdl(sw.get(), w, h);  // no window: drawn through SDL
  auto direct = SdlRenderer::CreateOffscreen(w, h);
  const Sprite opaque = Gradient(20, 20, true), cut = Gradient(30, 30, false);
  for (Renderer* r : {static_cast<Renderer*>(&viaSdl), static_cast<Renderer*>(direct.get())}) {
    r->Begin({0.2f, 0.3f, 0.4f, 1});
    r->FillRect({5, 5, 100, 60}, {1, 0.5f, 0, 0.6f});
    r->FillRoundedRect({10, 80, 90, 60}, 14, {1, 1, 1, 0.5f});
    r->DrawSprite(opaque, {20, 20, 60, 60}, {1, 1, 1, 0.5f});   // an opaque picture faded
    r->DrawSprite(cut, {60, 90, 30, 30}, {0.5f, 1, 0.25f, 1});  // tinted, at its own size
    r->DrawSprite(cut, {-15, 130, 40, 40}, {1, 1, 1, 1});       // partly off the screen
    r->End();
  }
  std::vector<std::uint8_t> a = viaSdl.ReadPixels(), b = direct->ReadPixels();
  ASSERT_EQ(a.size(), b.size());
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  EXPECT_LE(worst, 8);  // rounding, and filtering at the scaled pictures' edges
}

// One font set to each size, outline and weight in turn draws every label as a font opened for it
// alone would.
TEST(TextCache, LabelsDrawTheSameWhateverWasDrawnBefore) {
  if (!HaveJapaneseFont()) GTEST_SKIP() << "no Japanese font";
  struct Label {
    float size;
    bool bold;
    float outline;
  };
  const std::vector<Label> labels = {
      {30, false, 0}, {22, true, 3}, {30, true, 0}, {48, false, 2}, {22, false, 0}};
  auto draw = [](SdlRenderer& r, const Label& l) {
    TextStyle st;
    st.size = l.size;
    st.bold = l.bold;
    st.outline = l.outline;
    st.color = {1, 0.9f, 0.2f, 1};
    r.Begin({0, 0, 0, 1});
    r.DrawText("勇者リク Lv.3", {0, 0, 240, 80}, st);
    r.End();
    return r.ReadPixels();
  };
  auto shared = SdlRenderer::CreateOffscreen(240, 80);
  ASSERT_TRUE(shared);
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < labels.size(); ++i) {
      auto alone = SdlRenderer::CreateOffscreen(240, 80);
      ASSERT_TRUE(alone);
      EXPECT_TRUE(draw(*shared, labels[i]) == draw(*alone, labels[i]))
          << "label " << i << ", round " << round;
    }
}

// A picture drawn through SDL keeps the colour of its visible pixels at the edges of transparent
// ones when filtered, in every band of rows it is uploaded in.
TEST(SpriteTextureCache, TransparentPixelsTakeTheirNeighboursColour) {
  const int w = 8, h = 200;
  Sprite s;
  s.width = w;
  s.height = h;
  s.rgba.resize(static_cast<std::size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; y += 2)  // red rows between transparent black ones
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = 255;
      p[3] = 255;
    }
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 2 * w, 2 * h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  ASSERT_TRUE(surface);
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sw(SDL_CreateSoftwareRenderer(surface.get()),
                                                            SDL_DestroyRenderer);
  ASSERT_TRUE(sw);
  SdlRenderer viaSdl(sw.get(), 2 * w, 2 * h);
  viaSdl.Begin({1, 1, 1, 1});
  viaSdl.DrawSprite(s, {0, 0, 2.0f * w, 2.0f * h}, {1, 1, 1, 1});
  viaSdl.End();
  const std::vector<std::uint8_t> px = viaSdl.ReadPixels();
  ASSERT_EQ(px.size(), static_cast<std::size_t>(4 * w * h) * 4);
  int darkest = 255;
  for (std::size_t i = 0; i < px.size(); i += 4) darkest = std::min(darkest, static_cast<int>(px[i]));
  EXPECT_GE(darkest, 250);  // red over white: no dark fringe
}

}  // namespace
#endif  // PB_HAVE_SDL
