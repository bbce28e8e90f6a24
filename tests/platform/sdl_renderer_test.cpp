#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/offscreen.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/japanese_font_probe.hpp"
#include "platform/services/banner_overlay.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "recording_renderer.hpp"

namespace {

using namespace eng;

struct Px {
  int r, g, b, a;
};

bool Near(Px p, Px q, int tol = 6) {
  return std::abs(p.r - q.r) <= tol && std::abs(p.g - q.g) <= tol && std::abs(p.b - q.b) <= tol &&
         std::abs(p.a - q.a) <= tol;
}

std::ostream& operator<<(std::ostream& os, Px p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

const Px kBlack{0, 0, 0, 255};
const Px kRed{255, 0, 0, 255};
const Px kBlue{0, 0, 255, 255};

using sdltest::HaveJapaneseFont;

class OffscreenTest : public ::testing::Test {
 protected:
  void Make(int w, int h) {
    w_ = w;
    h_ = h;
    r_ = SdlRenderer::CreateOffscreen(w, h);
    ASSERT_TRUE(r_);
  }
  void SetUp() override { Make(120, 200); }
  void Read() { px_ = r_->ReadPixels(); }
  // The pixel at logical (x, y): origin bottom-left, y up.
  Px At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(h_ - 1 - y) * w_ + x) * 4;
    return {px_[i], px_[i + 1], px_[i + 2], px_[i + 3]};
  }
  bool Ink(int x, int y) const { return !Near(At(x, y), kBlack, 40); }
  // Bounds of the non-background pixels (logical coordinates), or false when there are none.
  bool InkBounds(int& x0, int& y0, int& x1, int& y1) const {
    x0 = y0 = 1 << 30;
    x1 = y1 = -1;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (Ink(x, y)) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    return x1 >= 0;
  }

  int w_ = 0, h_ = 0;
  std::unique_ptr<SdlRenderer> r_;
  std::vector<std::uint8_t> px_;
};

TEST_F(OffscreenTest, FillRectIsPlacedFromTheBottomLeftCorner) {
  r_->Begin({0, 0, 0, 1});
  r_->FillRect({10, 20, 30, 40}, {1, 0, 0, 1});
  r_->FillRect({60, 0, 20, 10}, {0, 0, 1, 0.5f});  // translucent over the clear colour
  r_->End();
  Read();
  ASSERT_EQ(px_.size(), 120u * 200u * 4u);
  // Inclusive corners inside, neighbours outside.
  EXPECT_TRUE(Near(At(10, 20), kRed));
  EXPECT_TRUE(Near(At(39, 59), kRed));
  EXPECT_TRUE(Near(At(9, 20), kBlack));
  EXPECT_TRUE(Near(At(10, 19), kBlack));
  EXPECT_TRUE(Near(At(40, 59), kBlack));
  EXPECT_TRUE(Near(At(39, 60), kBlack));
  EXPECT_TRUE(Near(At(65, 5), Px{0, 0, 128, 255})) << At(65, 5);
  // The bottom-left rectangle is at the bottom of the picture (last rows, top row first).
  EXPECT_EQ(px_[(199u * 120u + 65u) * 4u + 2], At(65, 0).b);
}

// A clip keeps what is drawn inside it, nested clips meet, and what comes after the last pop is
// whole again; the next frame, drawn partly again, shows the clipped draw moved.
TEST_F(OffscreenTest, ClipsKeepDrawsInsideAndNest) {
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    const float dy = frame * 30.0f;
    r_->Begin({0, 0, 0, 1});
    r_->PushClip({20, 20, 60, 100});
    r_->FillRect({0, 60 + dy, 120, 200}, {1, 0, 0, 1});  // cut at the clip's sides and top
    r_->PushClip({0, 0, 50, 50});                        // meets the first: 20..50 x 20..50
    r_->FillRect({0, 0, 120, 200}, {0, 0, 1, 1});
    r_->PopClip();
    r_->PopClip();
    r_->FillRect({100, 180, 20, 20}, {0, 0, 1, 1});
    r_->End();
    Read();
    const int edge = 60 + static_cast<int>(dy);  // the red's bottom this frame
    struct Point {
      int x, y;
      Px want;
    };
    // Inside both clips, beside them, at the first clip's top and right edges, at the red's bottom,
    // and after the clips (drawn whole).
    for (const Point& p :
         {Point{30, 30, kBlue}, Point{60, 30, kBlack}, Point{10, 30, kBlack}, Point{30, 119, kRed},
          Point{30, 120, kBlack}, Point{79, 100, kRed}, Point{80, 100, kBlack}, Point{50, edge - 1, kBlack},
          Point{50, edge, kRed}, Point{110, 190, kBlue}})
      EXPECT_TRUE(Near(At(p.x, p.y), p.want)) << p.x << "," << p.y << ": " << At(p.x, p.y);
  }
}

TEST_F(OffscreenTest, RoundedRectHasSmoothCornersAndNoSeams) {
  r_->Begin({0, 0, 0, 1});
  r_->FillRoundedRect({0, 0, 80, 60}, 20, {1, 1, 1, 0.5f});
  r_->End();
  Read();
  const Px half{128, 128, 128, 255};
  EXPECT_TRUE(Near(At(0, 0), kBlack)) << At(0, 0);
  EXPECT_TRUE(Near(At(79, 59), kBlack)) << At(79, 59);
  // Centre, the strips between corners and the side bands: one even coverage, nothing drawn twice.
  for (auto [x, y] : {std::pair{40, 30}, {40, 2}, {40, 57}, {2, 30}, {77, 30}, {19, 19}, {60, 40}})
    EXPECT_TRUE(Near(At(x, y), half)) << x << "," << y << " " << At(x, y);
  // The corner arc is anti-aliased: some pixels along it are partly covered.
  int partial = 0;
  for (int i = 0; i < 20; ++i)
    for (int v : {At(i, 3).r, At(3, i).r, At(79 - i, 56).r})
      if (v > 10 && v < 118) ++partial;
  EXPECT_GE(partial, 3);
}

TEST_F(OffscreenTest, SpriteIsUprightTintedAndTranslucent) {
  auto sprite = std::make_shared<Sprite>();
  sprite->width = 2;
  sprite->height = 2;
  sprite->rgba = {255, 0, 0,   255, 255, 0, 0,   255,   // top row red
                  0,   0, 255, 255, 0,   0, 255, 255};  // bottom row blue
  auto white = std::make_shared<Sprite>();
  white->width = white->height = 1;
  white->rgba = {255, 255, 255, 255};

  r_->Begin({0, 0, 0, 1});
  r_->DrawSprite(*sprite, {0, 0, 40, 40}, {1, 1, 1, 1});
  r_->DrawSprite(*sprite, {0, 100, 40, 40}, {1, 1, 1, 0.5f});
  r_->DrawSprite(*white, {60, 0, 20, 20}, {0, 1, 1, 1});
  r_->DrawSprite(*white, {60, 100, 20, 20}, {1, 0.5f, 0, 0.25f});
  r_->End();
  Read();
  EXPECT_TRUE(Near(At(5, 35), kRed, 12)) << At(5, 35);
  EXPECT_TRUE(Near(At(5, 5), kBlue, 12)) << At(5, 5);
  EXPECT_TRUE(Near(At(5, 135), Px{128, 0, 0, 255}, 12)) << At(5, 135);
  EXPECT_TRUE(Near(At(70, 10), Px{0, 255, 255, 255})) << At(70, 10);
  EXPECT_TRUE(Near(At(70, 110), Px{64, 32, 0, 255})) << At(70, 110);
  EXPECT_EQ(r_->cachedSpriteTextures(), 2u);
}

// The screen is cleared once a frame, and not at all under a picture that covers it opaquely; what
// shows is the same as with a clear under everything: nothing of the last frame, the clear colour
// through whatever is translucent.
TEST_F(OffscreenTest, ClearShowsThroughWhatIsTranslucentAndNothingOfTheLastFrameStays) {
  Sprite cover;
  cover.width = 4;
  cover.height = 4;
  cover.rgba.assign(4 * 4 * 4, 255);  // opaque white
  Sprite glass = cover;
  glass.id = Sprite::NextId();  // its own picture, not the cover's
  for (std::size_t i = 3; i < glass.rgba.size(); i += 4) glass.rgba[i] = 0;  // clear everywhere
  const Rect whole{0, 0, 120, 200};
  struct Case {
    const char* what;
    const Sprite* first;  // the frame's first drawing, over the whole screen
    Color tint;
    Px expect;
  };
  const Case cases[] = {
      {"opaque picture", &cover, {1, 1, 1, 1}, {255, 255, 255, 255}},
      {"tinted opaque picture", &cover, {0, 1, 0, 1}, {0, 255, 0, 255}},
      {"translucent tint", &cover, {1, 1, 1, 0.5f}, {255, 128, 128, 255}},
      {"transparent picture", &glass, {1, 1, 1, 1}, {255, 0, 0, 255}},
      {"nothing drawn", nullptr, {}, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A frame with something of its own first, which the next frame must not show.
    r_->Begin({0, 0, 1, 1});
    r_->FillRect({0, 0, 60, 60}, {0, 1, 0, 1});
    r_->End();
    r_->Begin({1, 0, 0, 1});
    if (c.first) r_->DrawSprite(*c.first, whole, c.tint);
    r_->FillRect({100, 180, 10, 10}, {0, 0, 1, 1});
    r_->End();
    Read();
    for (auto [x, y] : {std::pair{5, 5}, {59, 59}, {119, 199}, {0, 199}})
      EXPECT_TRUE(Near(At(x, y), c.expect, 2)) << x << "," << y << " " << At(x, y);
    EXPECT_TRUE(Near(At(105, 185), kBlue, 2));
  }
}

// Drawing through an SDL renderer whose output is wider than the screen: the bars are black, the
// screen has the clear colour, each once.
TEST(SdlRendererBars, BarsAreBlackAndTheScreenHasTheClearColour) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(sw);
  {
    SdlRenderer r(sw, 100, 200);  // letterboxed: 100 x 200 in the middle, bars of 100 at both sides
    for (int frame = 0; frame < 2; ++frame) {
      r.Begin({0, 1, 0, 1});
      r.FillRect({0, 0, 10, 10}, {0, 0, 1, 1});
      r.End();
    }
    const std::vector<std::uint8_t> px = r.ReadPixels();
    ASSERT_EQ(px.size(), 300u * 200u * 4u);
    auto at = [&](int x, int y) {  // output pixel, top-left origin
      const std::size_t i = (static_cast<std::size_t>(y) * 300 + x) * 4;
      return Px{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    for (auto [x, y] : {std::pair{0, 0}, {99, 199}, {200, 0}, {299, 199}}) EXPECT_TRUE(Near(at(x, y), kBlack, 0));
    for (auto [x, y] : {std::pair{100, 0}, {199, 100}, {150, 150}})
      EXPECT_TRUE(Near(at(x, y), Px{0, 255, 0, 255}, 0)) << x << "," << y;
    EXPECT_TRUE(Near(at(105, 195), kBlue, 0));
  }
  SDL_DestroyRenderer(sw);
  SDL_FreeSurface(surface);
}

TEST_F(OffscreenTest, UnusedSpriteTexturesAreLetGo) {
  Sprite s;
  s.width = s.height = 1;
  s.rgba = {255, 255, 255, 255};
  r_->Begin({0, 0, 0, 1});
  r_->DrawSprite(s, {0, 0, 10, 10}, {1, 1, 1, 1});
  r_->End();
  ASSERT_EQ(r_->cachedSpriteTextures(), 1u);
  for (int i = 0; i < 1000; ++i) {
    r_->Begin({0, 0, 0, 1});
    r_->End();
  }
  EXPECT_EQ(r_->cachedSpriteTextures(), 0u);
}

TEST_F(OffscreenTest, MalformedSpriteDrawsNothing) {
  Sprite s;
  s.width = s.height = 4;
  s.rgba = {255, 255, 255, 255};  // far fewer bytes than 4x4 pixels
  r_->Begin({0, 0, 0, 1});
  r_->DrawSprite(s, {0, 0, 40, 40}, {1, 1, 1, 1});
  r_->End();
  Read();
  EXPECT_TRUE(Near(At(20, 20), kBlack));
}

TEST_F(OffscreenTest, JapaneseTextInksItsBoxByAlignment) {
  if (!HaveJapaneseFont()) GTEST_SKIP() << "no Japanese font installed (fonts-vlgothic)";
  Make(600, 200);
  const Rect box{50, 50, 500, 100};
  struct Case {
    HAlign h;
    VAlign v;
  };
  for (Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle},
                 Case{HAlign::Right, VAlign::Bottom}}) {
    TextStyle st;
    st.size = 32;
    st.h = c.h;
    st.v = c.v;
    r_->Begin({0, 0, 0, 1});
    r_->DrawText("野生のスライムが現れた！", box, st);
    r_->End();
    Read();
    int x0, y0, x1, y1;
    ASSERT_TRUE(InkBounds(x0, y0, x1, y1));
    SCOPED_TRACE(::testing::Message() << "ink " << x0 << "," << y0 << " - " << x1 << "," << y1);
    EXPECT_GE(x0, 50);
    EXPECT_LE(x1, 550);
    EXPECT_GE(y0, 50);
    EXPECT_LE(y1, 150);
    EXPECT_GT(x1 - x0, 300);  // twelve full-width characters at 32 px
    EXPECT_GT(y1 - y0, 20);
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    if (c.h == HAlign::Left) {
      EXPECT_LT(x0, 60);
    }
    if (c.h == HAlign::Center) {
      EXPECT_NEAR(cx, 300, 8);
    }
    if (c.h == HAlign::Right) {
      EXPECT_GT(x1, 525);  // the full-width "！" keeps some space on its right
      EXPECT_GT(x0, 150);
    }
    if (c.v == VAlign::Top) {
      EXPECT_GT(y1, 138);
    }
    if (c.v == VAlign::Middle) {
      EXPECT_NEAR(cy, 100, 8);
    }
    if (c.v == VAlign::Bottom) {
      EXPECT_LT(y0, 62);
    }
  }
}

TEST_F(OffscreenTest, TextLinesOutlineAndOpacity) {
  if (!HaveJapaneseFont()) GTEST_SKIP() << "no Japanese font installed (fonts-vlgothic)";
  Make(300, 300);
  TextStyle st;
  st.size = 40;
  st.color = {1, 1, 1, 1};
  r_->Begin({0, 0, 0, 1});
  r_->DrawText("あ\nい", {0, 0, 300, 300}, st);
  r_->End();
  Read();
  int x0, y0, x1, y1;
  ASSERT_TRUE(InkBounds(x0, y0, x1, y1));
  EXPECT_GT(y1 - y0, 70);  // two lines, 48 px apart
  int blankRows = 0;       // the gap between the lines
  for (int y = y0; y <= y1; ++y) {
    bool any = false;
    for (int x = 0; x < 300 && !any; ++x) any = Ink(x, y);
    if (!any) ++blankRows;
  }
  EXPECT_GT(blankRows, 0);

  // An outline adds pixels of its colour around white glyphs.
  auto count = [&](Px want) {
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) n += Near(At(x, y), want, 30) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(kRed), 0);
  st.outline = 3;
  st.outlineColor = {1, 0, 0, 1};
  r_->Begin({0, 0, 0, 1});
  r_->DrawText("あ\nい", {0, 0, 300, 300}, st);
  r_->End();
  Read();
  EXPECT_GT(count(kRed), 100);
  EXPECT_GT(count(Px{255, 255, 255, 255}), 100);

  // A fading label reuses its texture and gets darker.
  const std::size_t cached = r_->cachedTextTextures();
  st.color.a = st.outlineColor.a = 0.5f;
  r_->Begin({0, 0, 0, 1});
  r_->DrawText("あ\nい", {0, 0, 300, 300}, st);
  r_->End();
  Read();
  EXPECT_EQ(r_->cachedTextTextures(), cached);
  EXPECT_EQ(count(Px{255, 255, 255, 255}), 0);
  EXPECT_GT(count(Px{128, 128, 128, 255}), 100);
}

TEST_F(OffscreenTest, WrappedTextStaysInsideItsBoxOnMoreLines) {
  if (!HaveJapaneseFont()) GTEST_SKIP() << "no Japanese font installed (fonts-vlgothic)";
  Make(600, 400);
  const Rect box{150, 20, 300, 360};
  const char* text = "とくちょう・ねばねばした からだで、てきの こうげきを うけながす。";
  auto inkRuns = [&] {  // groups of rows with ink: the drawn lines
    int runs = 0;
    bool prev = false;
    for (int y = 0; y < h_; ++y) {
      bool any = false;
      for (int x = 0; x < w_ && !any; ++x) any = Ink(x, y);
      if (any && !prev) ++runs;
      prev = any;
    }
    return runs;
  };
  TextStyle st;
  st.size = 32;
  st.h = HAlign::Left;
  r_->Begin({0, 0, 0, 1});
  r_->DrawText(text, box, st);
  r_->End();
  Read();
  int x0, y0, x1, y1;
  ASSERT_TRUE(InkBounds(x0, y0, x1, y1));
  ASSERT_GT(x1, 450) << "the line must be longer than its box";
  EXPECT_EQ(inkRuns(), 1);

  st.wrap = true;
  for (HAlign h : {HAlign::Left, HAlign::Center, HAlign::Right}) {
    st.h = h;
    r_->Begin({0, 0, 0, 1});
    r_->DrawText(text, box, st);
    r_->End();
    Read();
    ASSERT_TRUE(InkBounds(x0, y0, x1, y1));
    SCOPED_TRACE(::testing::Message() << "ink " << x0 << "," << y0 << " - " << x1 << "," << y1);
    EXPECT_GE(x0, 150);
    EXPECT_LE(x1, 450);
    EXPECT_GT(x1 - x0, 240);  // lines are filled, not broken early
    EXPECT_GE(y0, 20);
    EXPECT_LE(y1, 380);
    const int runs = inkRuns();
    EXPECT_GE(runs, 3);  // about 30 characters, 9 to a line
    EXPECT_LE(runs, 5);
  }

  // (Above, the wrapped left-aligned text came out right although its unwrapped twin was cached.)
  // A label drawn again costs no new texture and no new measuring.
  st.h = HAlign::Left;
  const std::size_t textures = r_->cachedTextTextures();
  EXPECT_EQ(r_->cachedTextWraps(), 1u);
  for (int frame = 0; frame < 3; ++frame) {
    r_->Begin({0, 0, 0, 1});
    r_->DrawText(text, box, st);
    st.wrap = false;
    r_->DrawText(text, box, st);
    st.wrap = true;
    r_->End();
  }
  EXPECT_EQ(r_->cachedTextTextures(), textures);
  EXPECT_EQ(r_->cachedTextWraps(), 1u);
}

TEST(FontLookup, MissingOverrideNamesThePackage) {
  try {
    FindJapaneseFont("/nonexistent/font.ttf");
    FAIL() << "expected FontNotFound";
  } catch (const FontNotFound& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-vlgothic"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos) << e.what();
  }
  auto r = SdlRenderer::CreateOffscreen(100, 100);
  ASSERT_TRUE(r);
  r->SetFontPath("/nonexistent/font.ttf");
  r->Begin({0, 0, 0, 1});
  EXPECT_THROW(r->DrawText("あ", {0, 0, 100, 100}, TextStyle{}), FontNotFound);
  r->End();
}

TEST(FontLookup, FontconfigChoiceCoversJapanese) {
  if (!HaveJapaneseFont()) GTEST_SKIP() << "no Japanese font installed (fonts-vlgothic)";
  if (std::getenv("PB_FONT")) GTEST_SKIP() << "PB_FONT overrides the lookup";
  FindJapaneseFontAhead();  // as the desktop game asks, while its window opens
  FontFile f = FindJapaneseFont();
  EXPECT_TRUE(std::filesystem::exists(f.path)) << f.path;
  // Asked again ahead and from several threads at once: the one answer.
  FindJapaneseFontAhead();
  std::vector<std::string> paths(4);
  std::vector<std::thread> askers;
  for (std::size_t i = 0; i < paths.size(); ++i) askers.emplace_back([&paths, i] { paths[i] = FindJapaneseFont().path; });
  for (auto& t : askers) t.join();
  for (const auto& p : paths) EXPECT_EQ(p, f.path);
}

TEST_F(OffscreenTest, PngIsWrittenAndReadsBack) {
  r_->Begin({0, 0, 0, 1});
  r_->FillRect({0, 0, 60, 100}, {0, 1, 0, 1});
  r_->End();
  Read();
  auto dir = std::filesystem::temp_directory_path() / ("pb_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(r_->SavePng(path)) << r_->lastError();
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> img(IMG_Load(path.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(img) << IMG_GetError();
  EXPECT_EQ(img->w, 120);
  EXPECT_EQ(img->h, 200);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(img.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  ASSERT_TRUE(rgba);
  auto* p = static_cast<std::uint8_t*>(rgba->pixels);
  const int bottomLeft = (199 * rgba->pitch) + 0;  // logical (0, 0)
  EXPECT_EQ(p[bottomLeft + 1], 255);
  EXPECT_EQ(p[bottomLeft], 0);
  EXPECT_EQ(p[1], 0);  // top-left stays the clear colour

  EXPECT_FALSE(r_->SavePng((dir / "missing" / "frame.png").string()));
  EXPECT_NE(r_->lastError().find("missing"), std::string::npos) << r_->lastError();
  std::filesystem::remove_all(dir);
}

TEST(Letterbox, MapsOutputToLogicalWithBarsAndFlippedY) {
  // A square output: the 9:16 screen is centred with bars left and right.
  Letterbox lb = Letterbox::Fit(1080, 1920, 1000, 1000);
  EXPECT_FLOAT_EQ(lb.scale, 1000.0f / 1920.0f);
  EXPECT_NEAR(lb.x, (1000 - 1080 * lb.scale) / 2, 1e-3);
  EXPECT_NEAR(lb.y, 0, 1e-3);
  struct Case {
    float ox, oy, lx, ly;
  };
  for (Case c : {Case{500, 500, 540, 960}, Case{lb.x, 0, 0, 1920}, Case{lb.x, 1000, 0, 0},
                 Case{1000 - lb.x, 1000, 1080, 0}}) {
    Vec2 p = lb.ToLogical(c.ox, c.oy, 1920);
    EXPECT_NEAR(p.x, c.lx, 0.01) << c.ox << "," << c.oy;
    EXPECT_NEAR(p.y, c.ly, 0.01) << c.ox << "," << c.oy;
  }
  // A wide output scaled 2x: bars above and below none, left and right.
  Letterbox tall = Letterbox::Fit(100, 200, 200, 500);
  EXPECT_FLOAT_EQ(tall.scale, 2);
  EXPECT_FLOAT_EQ(tall.y, 50);
  EXPECT_NEAR(tall.ToLogical(0, 50, 200).y, 200, 1e-4);
}

TEST(DrawFrameToPng, WritesTheEngineSceneAndReportsFailures) {
  EngineOptions opt;
  opt.screenWidth = 200;
  opt.screenHeight = 300;
  TestHost host(opt);
  host.BuildScene("Fixture", [](Scene& s) {
    SceneObject* o = s.CreateObject("Box", nullptr, {50, 250});
    o->AddComponent<LayoutBox>(Vec2{20, 20});
    o->AddComponent<Image>(Color{1, 0, 0, 1});
  });
  host.engine().clearColor = {0, 0, 0, 1};
  host.Step();
  auto dir = std::filesystem::temp_directory_path() / ("pb_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(DrawFrameToPng(host.engine(), path));
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> img(IMG_Load(path.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(img);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
      SDL_ConvertSurfaceFormat(img.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->w, 200);
  EXPECT_EQ(rgba->h, 300);
  auto* p = static_cast<std::uint8_t*>(rgba->pixels);
  // The box centred at (50, 250) lies near the top: row 300 - 1 - 250 = 49.
  EXPECT_EQ(p[49 * rgba->pitch + 50 * 4], 255);
  EXPECT_EQ(p[249 * rgba->pitch + 50 * 4], 0);

  EXPECT_FALSE(DrawFrameToPng(host.engine(), (dir / "no" / "such" / "shot.png").string()));
  bool logged = false;
  for (const LogLine& l : host.engine().log().lines())
    logged = logged || (l.level == LogLevel::Error && l.text.find("shot.png") != std::string::npos);
  EXPECT_TRUE(logged);
  std::filesystem::remove_all(dir);
}

}  // namespace
#endif  // PB_HAVE_SDL

namespace {

// The banner's two lines, in the desktop's font at every moment of their turns (fading in included),
// stay beside its 詳しく button and inside the banner.
TEST(BannerText, FitsBesideItsButtonInTheDesktopsFont) {
  if (!HaveJapaneseFont()) GTEST_SKIP() << "no Japanese font";
  auto measure = SdlRenderer::CreateOffscreen(1080, 1920);
  ASSERT_TRUE(measure);
  measure->RequireFont();
  eng::BannerOverlay banner(1080, 1920, [] { return true; });
  banner.Request(eng::BannerPosition::Bottom);
  std::set<std::string> seen;
  for (int frame = 0; frame < 8 * 60; frame += 5) {
    banner.Tick({}, 5.0 / 60.0);
    eng::drawtest::RecordingRenderer rec;
    rec.Begin({});
    banner.Draw(rec, 1080, 1920);
    const auto texts = rec.Of(eng::drawtest::DrawKind::Text);
    const auto cta =
        std::find_if(texts.begin(), texts.end(), [](const auto& c) { return c.text == "詳しく"; });
    ASSERT_NE(cta, texts.end());
    for (const auto& c : texts) {
      if (c.text == "詳しく" || c.text == "広告") continue;
      seen.insert(c.text);
      const eng::Rect ink = measure->TextBounds(c.text, c.rect, c.style);
      EXPECT_LE(ink.x + ink.w, cta->rect.x) << c.text << " at frame " << frame;
      EXPECT_GE(ink.x, 0.0f);
    }
  }
  EXPECT_EQ(seen.size(), 2u) << "both lines take their turns";
}

}  // namespace
