// The logical screen a window or a page gets from its real size, where it then lies in that window
// (bars, scale, the pointer's mapping), and the phone's safe areas on it.
#include "platform/draw/screen_fit.hpp"

#include <gtest/gtest.h>
#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/sdl_renderer.hpp"
#endif
#include "platform/services/banner_overlay.hpp"

namespace {

using eng::LogicalScreen;
using eng::LogicalScreenFor;

TEST(ScreenFit, RealWindowsGetA1080WideScreenOfTheirShapeAndTheirCornersMapToItsCorners) {
  struct Case {
    const char* what;
    double w, h;    // the window (or page) in its own pixels
    int logicalH;   // the screen made for it
    bool sideBars;  // shown with bars at the left and right
    bool endBars;   // shown with bars above and below
  };
  const Case cases[] = {
      {"the desktop's default window (9:16)", 540, 960, 1920, false, false},
      {"a 9:16 phone in CSS pixels", 360, 640, 1920, false, false},
      {"a 19.5:9 phone in CSS pixels", 390, 844, 2337, false, false},
      {"a 20:9 phone", 412, 915, 2399, false, false},
      {"a 1080x2340 screen", 1080, 2340, 2340, false, false},
      {"a 1080x2400 screen", 1080, 2400, 2400, false, false},
      {"a 9:21 screen", 720, 1680, 2520, false, false},
      {"a landscape desktop window", 1600, 900, 1920, true, false},
      {"a square window", 1000, 1000, 1920, true, false},
      {"wider than 9:16 but portrait", 700, 1000, 1920, true, false},
      {"taller than 9:21", 300, 900, 2520, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LogicalScreen s = LogicalScreenFor(c.w, c.h);
    EXPECT_EQ(s.width, 1080);
    EXPECT_EQ(s.height, c.logicalH);

#ifdef PB_HAVE_SDL
    // The window shows that screen scaled to fit and centred.
    using eng::Letterbox;
    const int ow = static_cast<int>(c.w), oh = static_cast<int>(c.h);
    const Letterbox lb = Letterbox::Fit(s.width, s.height, ow, oh);
    EXPECT_EQ(lb.x > 1, c.sideBars) << "x " << lb.x;
    EXPECT_EQ(lb.y > 1, c.endBars) << "y " << lb.y;
    EXPECT_NEAR(lb.x * 2 + s.width * lb.scale, c.w, 0.01);
    EXPECT_NEAR(lb.y * 2 + s.height * lb.scale, c.h, 0.01);
    // The screen's corners, as the pointer reaches them (logical y up from the bottom).
    const eng::Vec2 topLeft = lb.ToLogical(lb.x, lb.y, s.height);
    const eng::Vec2 bottomRight =
        lb.ToLogical(static_cast<float>(c.w) - lb.x, static_cast<float>(c.h) - lb.y, s.height);
    EXPECT_NEAR(topLeft.x, 0, 0.05);
    EXPECT_NEAR(topLeft.y, s.height, 0.05);
    EXPECT_NEAR(bottomRight.x, 1080, 0.05);
    EXPECT_NEAR(bottomRight.y, 0, 0.05);
#else
    (void)c.sideBars;
    (void)c.endBars;
#endif
  }
  // A window with no area yet (minimised) is given the 9:16 screen.
  EXPECT_EQ(LogicalScreenFor(0, 0), (LogicalScreen{1080, 1920}));
  EXPECT_EQ(LogicalScreenFor(400, -1), (LogicalScreen{1080, 1920}));
}

TEST(ScreenFit, SafeAreaInsetsBecomeLogicalPixelsThatTheLayoutCanGiveUp) {
  struct Case {
    const char* what;
    double w, h, top, bottom;
    float wantTop, wantBottom;
  };
  const Case cases[] = {
      // 390 CSS pixels across 1080: 47 and 34 CSS pixels are 130.2 and 94.2, rounded up.
      {"a 19.5:9 phone with a notch and a home bar", 390, 844, 47, 34, 131, 95},
      {"no insets", 390, 844, 0, 0, 0, 0},
      // The home bar's strip is at most 120: the banner above it stays clear of the board.
      {"a deep home bar", 390, 844, 47, 60, 131, 120},
      // A 9:16 page has no room beyond the 1920 pixels of the layout.
      {"a 9:16 phone with insets", 360, 640, 24, 20, 0, 0},
      // Insets that lie in the bars beside a landscape page are none of the screen's.
      {"a landscape page", 844, 390, 0, 21, 0, 0},
      // More than the room: both shrink alike to fill it (2000 - 1920 = 80, in 3 : 1).
      {"insets beyond the room", 1080, 2000, 150, 50, 60, 20},
      {"negative insets", 390, 844, -5, -5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LogicalScreen s = LogicalScreenFor(c.w, c.h);
    const eng::SafeInsets in = eng::LogicalInsetsFor(s, c.w, c.h, c.top, c.bottom);
    EXPECT_FLOAT_EQ(in.top, c.wantTop);
    EXPECT_FLOAT_EQ(in.bottom, c.wantBottom);
    EXPECT_LE(in.top + in.bottom, static_cast<float>(s.height - 1920));
  }
}

TEST(ScreenFit, TheBannerStandsAboveTheHomeBarsStripAndBelowTheNotch) {
  eng::BannerOverlay banner(1080, 2337, [] { return true; });
  banner.SetInsets({131, 95});
  banner.Request(eng::BannerPosition::Bottom);
  EXPECT_FLOAT_EQ(banner.BannerRect().y, 95);
  EXPECT_FLOAT_EQ(banner.BannerRect().h, 150);
  EXPECT_FLOAT_EQ(banner.BottomStrip(), 245);  // what lies below the banner is covered for the scene too
  banner.Request(eng::BannerPosition::Top);
  EXPECT_FLOAT_EQ(banner.BannerRect().y + banner.BannerRect().h, 2337 - 131);
}

}  // namespace
