#ifdef PB_HAVE_SDL
// An off-screen renderer that draws only what changed since its last frame must leave the same
// pixels as one that draws every frame whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/sdl/dirty_regions.hpp"
#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/japanese_font_probe.hpp"

namespace {

using namespace eng;

using sdltest::HaveJapaneseFont;

Sprite Picture(int w, int h, std::uint8_t alpha, std::uint8_t seed) {
  Sprite s;
  s.width = w;
  s.height = h;
  s.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &s.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(seed + 7 * x);
      p[1] = static_cast<std::uint8_t>(3 * y + x * y);
      p[2] = static_cast<std::uint8_t>(seed * 3 + y);
      p[3] = (x + y) % 5 == 0 ? 0 : alpha;
    }
  return s;
}

// What a small screen shows; each case changes some of it between two frames.
struct Look {
  bool background = true;
  Rect piece{20, 30, 40, 40};
  float pieceAlpha = 1;
  bool second = true;  // a translucent picture over part of the piece
  bool secondOnTop = true;
  Rect panel{10, 200, 100, 60};
  std::string label = "HP 12";
  bool overlay = false;  // a dimming fill over everything and a panel on it
  float overlayAlpha = 0.6f;
  Rect top{30, 120, 140, 80};  // the panel on the overlay
  bool secondOverlay = false;  // another fill over everything, under the panel
  Color clear{0.1f, 0.2f, 0.3f, 1};
};

class PartialRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    partial_ = SdlRenderer::CreateOffscreen(kW, kH);
    whole_ = SdlRenderer::CreateOffscreen(kW, kH);
    ASSERT_TRUE(partial_ && whole_);
    whole_->SetPartialRedraw(false);
    fonts_ = HaveJapaneseFont();
  }

  void DrawLook(SdlRenderer& r, const Look& l) {
    r.Begin(l.clear);
    if (l.background) r.DrawSprite(bg_, {0, 0, kW, kH}, {1, 1, 1, 1});
    auto second = [&] { r.DrawSprite(glass_, {40, 50, 50, 30}, {1, 0.8f, 0.8f, 0.7f}); };
    if (l.second && !l.secondOnTop) second();
    r.DrawSprite(piece_, l.piece, {1, 1, 1, l.pieceAlpha});
    if (l.second && l.secondOnTop) second();
    r.FillRoundedRect(l.panel, 12, {0.9f, 0.9f, 0.2f, 0.8f});
    if (fonts_) r.DrawText(l.label, l.panel, TextStyle{});
    r.FillRect({0, 300, kW, 20}, {0, 0, 0, 0.5f});
    if (l.overlay) {
      r.FillRect({0, 0, kW, kH}, {0, 0, 0, l.overlayAlpha});
      if (l.secondOverlay) r.FillRect({-5, -5, kW + 10, kH + 10}, {1, 1, 1, 0.2f});
      r.FillRoundedRect(l.top, 10, {1, 1, 1, 1});
    }
    r.End();
  }

  // Draws the look on both renderers; true when their pixels agree.
  ::testing::AssertionResult Same(const Look& l) {
    DrawLook(*partial_, l);
    DrawLook(*whole_, l);
    const std::vector<std::uint8_t> a = partial_->ReadPixels(), b = whole_->ReadPixels();
    if (a.size() != b.size() || a.empty()) return ::testing::AssertionFailure() << "no pixels";
    for (std::size_t i = 0; i < a.size(); i += 4)
      for (int c = 0; c < 4; ++c)
        if (a[i + c] != b[i + c]) {
          const std::size_t p = i / 4;
          return ::testing::AssertionFailure() << "pixel (" << p % kW << ", " << p / kW << ") differs";
        }
    return ::testing::AssertionSuccess();
  }

  static constexpr int kW = 200, kH = 320;
  std::unique_ptr<SdlRenderer> partial_, whole_;
  bool fonts_ = false;
  Sprite bg_ = Picture(50, 80, 255, 11);  // scaled to the screen, opaque
  Sprite piece_ = Picture(40, 40, 255, 90);
  Sprite glass_ = Picture(25, 15, 150, 200);
};

TEST_F(PartialRedraw, EachChangeLeavesThePixelsOfAWholeFrame) {
  struct Case {
    const char* name;
    std::function<void(Look&)> change;
    bool small;  // redraws well under the whole screen
  };
  const std::vector<Case> cases = {
      {"nothing", [](Look&) {}, true},
      {"moved", [](Look& l) { l.piece.x += 7, l.piece.y -= 3; }, true},
      {"removed", [](Look& l) { l.second = false; }, true},
      {"alpha", [](Look& l) { l.pieceAlpha = 0.4f; }, true},
      {"order", [](Look& l) { l.secondOnTop = false; }, true},
      {"grown", [](Look& l) { l.piece.w += 10, l.piece.h += 10; }, true},
      {"text", [](Look& l) { l.label = "HP 13"; }, true},
      {"panel", [](Look& l) { l.panel.x += 30; }, true},
      {"overlay", [](Look& l) { l.overlay = true; }, false},
      {"clear",
       [](Look& l) {
         l.background = false, l.clear = {0.5f, 0, 0, 1};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Look l;
    ASSERT_TRUE(Same(l));
    EXPECT_EQ(partial_->lastRedrawnPixels(), std::uint64_t{kW} * kH);  // the first frame is whole
    ASSERT_TRUE(Same(l));
    EXPECT_EQ(partial_->lastRedrawnPixels(), 0u);
    Look changed = l;
    c.change(changed);
    ASSERT_TRUE(Same(changed));
    if (c.small) {
      EXPECT_LT(partial_->lastRedrawnPixels(), std::uint64_t{kW} * kH / 4);
    }
    // And back again; then held for a few frames (a new size is kept as a copy from its second
    // frame on, which draws it a little differently).
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Same(i == 0 ? l : changed)) << i;
  }
}

TEST_F(PartialRedraw, SizesChangingEveryFrameAndAReadInTheMiddle) {
  Look l;
  for (int i = 0; i < 12; ++i) {
    l.piece = {20.0f + i, 30, 40.0f + 3 * i, 40.0f + 2 * i};
    l.label = "HP " + std::to_string(i);
    ASSERT_TRUE(Same(l)) << i;
  }
  // A read before the frame's end shows what was drawn so far; the frame after it is whole.
  partial_->Begin(l.clear);
  partial_->FillRect({0, 0, 50, 50}, {1, 0, 0, 1});
  const std::vector<std::uint8_t> mid = partial_->ReadPixels();
  ASSERT_FALSE(mid.empty());
  const std::size_t bottomLeft = (static_cast<std::size_t>(kH) - 1) * kW * 4;
  EXPECT_EQ(mid[bottomLeft], 255);
  const auto clearRed = static_cast<std::uint8_t>(std::lround(l.clear.r * 255));  // 0.1 of 255: 26
  EXPECT_EQ(mid[4 * 100], clearRed);  // above the fill, the clear colour
  partial_->DrawSprite(piece_, l.piece, {1, 1, 1, 1});
  partial_->End();
  ASSERT_TRUE(Same(l));
  EXPECT_EQ(partial_->lastRedrawnPixels(), std::uint64_t{kW} * kH);
}

// Frames under a fill over the whole screen (a flash fading, a dimmed screen with a panel on it)
// are drawn from a kept picture of what lies beneath the fill: every way the frames around it change.
TEST_F(PartialRedraw, FramesUnderAFillOverTheWholeScreen) {
  struct Step {
    const char* name;
    std::function<void(Look&)> change;
    enum { kAny, kNone, kSmall, kWhole } redraw;
  };
  const std::uint64_t all = std::uint64_t{kW} * kH;
  const std::vector<Step> steps = {
      {"fill appears", [](Look& l) { l.overlay = true; }, Step::kWhole},
      {"held", [](Look&) {}, Step::kNone},
      {"piece moves beneath", [](Look& l) { l.piece.x += 9; }, Step::kSmall},
      {"label beneath", [](Look& l) { l.label = "HP 7"; }, Step::kSmall},
      {"panel on top moves", [](Look& l) { l.top.y += 6; }, Step::kSmall},
      {"fill fades", [](Look& l) { l.overlayAlpha = 0.45f; }, Step::kWhole},
      {"fades and the piece moves", [](Look& l) { l.overlayAlpha = 0.3f, l.piece.y += 5; }, Step::kWhole},
      {"held again", [](Look&) {}, Step::kNone},
      {"everything beneath changes", [](Look& l) { l.background = false; }, Step::kWhole},
      {"and back", [](Look& l) { l.background = true; }, Step::kWhole},
      // The frame drawn whole kept no backdrop: the next one makes it again.
      {"beneath and on top", [](Look& l) { l.second = false, l.top.x -= 8; }, Step::kWhole},
      {"both again", [](Look& l) { l.second = true, l.top.x += 3; }, Step::kSmall},
      {"two fills", [](Look& l) { l.secondOverlay = true; }, Step::kWhole},
      {"the piece moves beneath both", [](Look& l) { l.piece.x -= 4; }, Step::kAny},
      {"and again", [](Look& l) { l.piece.x -= 4; }, Step::kSmall},
      {"one again", [](Look& l) { l.secondOverlay = false; }, Step::kWhole},
      {"clear colour",
       [](Look& l) {
         l.background = false, l.clear = {0.4f, 0, 0, 1};
       },
       Step::kWhole},
      {"fill goes", [](Look& l) { l.overlay = false; }, Step::kWhole},
      {"held without", [](Look&) {}, Step::kNone},
      {"fill back", [](Look& l) { l.overlay = true, l.piece.x += 3; }, Step::kWhole},
      {"goes while the piece moves", [](Look& l) { l.overlay = false, l.piece.x += 3; }, Step::kWhole},
      {"opaque", [](Look& l) { l.overlay = true, l.overlayAlpha = 1; }, Step::kWhole},
      {"translucent after opaque", [](Look& l) { l.overlayAlpha = 0.5f; }, Step::kWhole},
  };
  Look l;
  ASSERT_TRUE(Same(l));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(l);
    ASSERT_TRUE(Same(l));
    const std::uint64_t drawn = partial_->lastRedrawnPixels();
    if (s.redraw == Step::kNone) {
      EXPECT_EQ(drawn, 0u);
    } else if (s.redraw == Step::kSmall) {
      EXPECT_LT(drawn, all / 2);
    } else if (s.redraw == Step::kWhole) {
      EXPECT_GE(drawn, all);
    }
  }
  // A read in the middle of a frame under the fill; the frames after it are still right.
  partial_->Begin(l.clear);
  partial_->FillRect({0, 0, 50, 50}, {1, 0, 0, 1});
  ASSERT_FALSE(partial_->ReadPixels().empty());
  partial_->End();
  for (int i = 0; i < 3; ++i) {
    l.piece.x += 2;
    ASSERT_TRUE(Same(l)) << i;
  }
}

TEST(DirtyRegions, CommonDrawsAreKeptInOrder) {
  auto key = [](std::uint64_t what, int x) { return DrawKey{3, what, {x, 0, 10, 10}, 0}; };
  const std::vector<DrawKey> before = {key(1, 0), key(2, 20), key(3, 40), key(4, 60), key(5, 80)};
  //  2 removed, 4 moved, 6 added at the end
  const std::vector<DrawKey> now = {key(1, 0), key(3, 40), key(4, 65), key(5, 80), key(6, 100)};
  std::vector<char> kb, kn;
  ASSERT_TRUE(KeepCommonDraws(before, now, 10, kb, kn));
  EXPECT_EQ(kb, (std::vector<char>{1, 0, 1, 0, 1}));
  EXPECT_EQ(kn, (std::vector<char>{1, 1, 0, 1, 0}));
  EXPECT_FALSE(KeepCommonDraws(before, now, 3, kb, kn));  // four changes
  ASSERT_TRUE(KeepCommonDraws({}, now, 10, kb, kn));
  EXPECT_EQ(kn, std::vector<char>(5, 0));

  const PixelRect screen{0, 0, 200, 100};
  const auto regions = DirtyRegions(before, now, screen);
  std::int64_t area = 0;
  for (const PixelRect& r : regions) area += static_cast<std::int64_t>(r.w) * r.h;
  EXPECT_LE(regions.size(), 8u);
  EXPECT_GE(area, 4 * 100 - 5 * 10);  // 20, 60-75 (two overlapping), 100
  EXPECT_LT(area, 200 * 100 * 6 / 10);
  EXPECT_TRUE(DirtyRegions(now, now, screen).empty());
}

TEST(DirtyRegions, MergedRectanglesCoverAllAndDoNotOverlap) {
  std::vector<PixelRect> rects;
  for (int i = 0; i < 30; ++i) rects.push_back({(i * 37) % 300, (i * 53) % 400, 10 + i % 7, 12 + i % 5});
  rects.push_back({5, 5, 0, 10});  // empty
  const std::vector<PixelRect> merged = MergeRegions(rects, 4);
  ASSERT_LE(merged.size(), 4u);
  auto inside = [](const PixelRect& a, const PixelRect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
  };
  for (const PixelRect& r : rects) {
    if (r.w == 0) continue;
    bool covered = false;
    for (const PixelRect& m : merged) covered = covered || inside(r, m);
    EXPECT_TRUE(covered) << r.x << "," << r.y;
  }
  for (std::size_t i = 0; i < merged.size(); ++i)
    for (std::size_t j = i + 1; j < merged.size(); ++j) {
      const PixelRect &a = merged[i], &b = merged[j];
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << i << "," << j;
    }
}

}  // namespace
#endif
