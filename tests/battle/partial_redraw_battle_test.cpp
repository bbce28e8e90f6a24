#ifdef PB_HAVE_SDL
// A whole battle drawn twice, every frame's pixels compared: off-screen, once only where each frame
// changed (its bands shared among four threads) and once whole (on one); and through SDL, as a
// window is drawn, once composed from a layer of the draws that stayed the same and once draw by draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "both_ways.hpp"
#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/offscreen_gl.hpp"

namespace {

using battle_test::BattleFixture;
using battle_test::BothWays;

// Unoptimised and instrumented, a frame costs some 70 ms: there, the battle's first turn only
// (the opening, a drag, the cascade, both attacks with their shakes and flashes).
#ifdef __SANITIZE_ADDRESS__
constexpr int kMoves = 1;
#else
constexpr int kMoves = 20;
#endif

class PartialRedrawBattle : public BattleFixture {
 protected:
  // The opening, then kMoves turns (a drag over a few cells and back, then a move that makes a
  // line), then into the next scene; every frame through r.
  void PlayBattle(eng::Renderer& r) {
    enemies[0].hp = 60;
    firstBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";
    StartBattle();
    host->SetRenderer(&r);
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(14);
    for (int moves = 0; host->SceneName() == "PlayScene" && moves < kMoves; ++moves) {
      const SwapMove m = FindLineSwap();
      Drag({Cell(m.x1, m.y1), Cell(m.x1, m.y1) + eng::Vec2{40, 0}, Cell(m.x1, m.y1) + eng::Vec2{-30, 20},
            Cell(m.x1, m.y1), Cell(m.x2, m.y2)});
      host->StepUntil([&] { return host->SceneName() != "PlayScene" || gm->currentState == GameState::Idle; },
                      3000);
    }
    host->Step(30);  // into the next scene
    if (kMoves > 1) {
      EXPECT_EQ(host->SceneName(), "ClearScene");
    }
  }
};


TEST_F(PartialRedrawBattle, EveryFrameOfABattleMatchesTheWholeDrawing) {
  try {
    eng::FindJapaneseFont();
  } catch (const eng::FontNotFound&) {
    GTEST_SKIP() << "no Japanese font";
  }
  const int w = eng::EngineOptions{}.screenWidth, h = eng::EngineOptions{}.screenHeight;
  auto partial = eng::SdlRenderer::CreateOffscreen(w, h), whole = eng::SdlRenderer::CreateOffscreen(w, h);
  ASSERT_TRUE(partial && whole);
  whole->SetPartialRedraw(false);
  whole->SetDrawThreads(1);
  partial->SetDrawThreads(4);
  std::uint64_t redrawn = 0;
  BothWays both(*partial, [&] { return partial->offscreenPixels(); }, *whole,
                [&] { return whole->offscreenPixels(); });
  both.afterEnd = [&] { redrawn += partial->lastRedrawnPixels(); };
  PlayBattle(both);
  EXPECT_GT(both.frames, 300);
  EXPECT_EQ(both.differing, 0) << "first at frame " << both.firstDiffering << " of " << both.frames;
  // Most of a battle's frames change a small part of the screen.
  const double share = static_cast<double>(redrawn) / (static_cast<double>(both.frames) * w * h);
  EXPECT_LT(share, 0.5);
  RecordProperty("redrawn_share", std::to_string(share));
  std::printf("frames %d, redrawn share %.3f\n", both.frames, share);
}

// Drawing through SDL (as in a desktop window, here the GL driver of SDL's off-screen video
// driver at the desktop's window size; where it has none, SDL's software renderer over a surface),
// composed from a layer and draw by draw: the same pixels in every frame.
// An SDL renderer through GL off-screen (or SDL's software renderer where there is no GL driver) in
// a 540 x 960 window.
struct Target {
  explicit Target(const sdltest::OffscreenGl& gl) : window(gl.Open(540, 960)) {
    SDL_Renderer* sdl = window.sdl.get();
    if (!sdl) {
      surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
      if (surface) software.reset(SDL_CreateSoftwareRenderer(surface.get()));
      sdl = software.get();
    }
    if (sdl)
      r = std::make_unique<eng::SdlRenderer>(sdl, eng::EngineOptions{}.screenWidth,
                                             eng::EngineOptions{}.screenHeight);
  }
  ~Target() { r.reset(); }  // before its SDL renderer
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  std::span<const std::uint8_t> pixels() {
    px = r->ReadPixels();
    return px;
  }
  sdltest::OffscreenGl::Window window;
  eng::SurfacePtr surface;
  std::unique_ptr<SDL_Renderer, eng::RendererDeleter> software;
  std::unique_ptr<eng::SdlRenderer> r;
  std::vector<std::uint8_t> px;
};

using ComposedLayersBattle = PartialRedrawBattle;

TEST_F(ComposedLayersBattle, EveryFrameOfABattleMatchesTheDrawingDrawByDraw) {
  try {
    eng::FindJapaneseFont();
  } catch (const eng::FontNotFound&) {
    GTEST_SKIP() << "no Japanese font";
  }
  sdltest::OffscreenGl gl;
  Target composed(gl), plain(gl);
  ASSERT_TRUE(composed.r && plain.r);
  std::printf("through %s\n", composed.window.sdl ? "GL" : "the software renderer");
  plain.r->SetComposeLayers(false);
  int layered = 0;
  std::size_t mostFromLayer = 0;
  BothWays both(*composed.r, [&] { return composed.pixels(); }, *plain.r, [&] { return plain.pixels(); });
  both.afterEnd = [&] {
    layered += composed.r->lastLayerDraws() > 0;
    mostFromLayer = std::max(mostFromLayer, composed.r->lastLayerDraws());
    EXPECT_EQ(plain.r->lastLayerDraws(), 0u);
  };
  PlayBattle(both);
  EXPECT_GT(both.frames, 300);
  EXPECT_EQ(both.differing, 0) << "first at frame " << both.firstDiffering << " of " << both.frames;
  // The layer is what most frames start from, and it holds more than the background.
  EXPECT_GT(layered, both.frames / 2);
  EXPECT_GT(mostFromLayer, 3u);
  std::printf("frames %d, from the layer %d, at most %zu draws\n", both.frames, layered, mostFromLayer);
}

// A still draw that a moving one before it crosses stays out of the layer (the moving one must stay
// beneath it), while a still draw apart from it joins: each frame as drawn draw by draw.
TEST(ComposedLayers, AStillDrawOverAMovingOneStaysOutOfTheLayer) {
  sdltest::OffscreenGl gl;
  Target composed(gl), plain(gl);
  ASSERT_TRUE(composed.r && plain.r);
  plain.r->SetComposeLayers(false);
  auto draw = [](eng::SdlRenderer& r, int frame) {
    r.Begin({0.1f, 0.2f, 0.3f, 1});
    r.FillRect({0, 0, 540, 960}, {0.3f, 0.3f, 0.3f, 1});
    r.FillRect({100.0f + 7.0f * static_cast<float>(frame % 5), 400, 80, 80}, {1, 0, 0, 0.6f});  // moves
    r.FillRect({150, 420, 60, 60}, {0, 0, 1, 0.5f});    // still, over the moving one's path
    r.FillRect({300, 100, 100, 100}, {0, 1, 0, 0.5f});  // still, apart
    r.End();
  };
  for (int frame = 0; frame < 8; ++frame) {
    draw(*composed.r, frame);
    draw(*plain.r, frame);
    EXPECT_TRUE(composed.r->ReadPixels() == plain.r->ReadPixels()) << "frame " << frame;
    // From the third frame on: the clear, the background and the still draw apart.
    if (frame >= 2) {
      EXPECT_EQ(composed.r->lastLayerDraws(), 3u) << "frame " << frame;
    }
  }
}

}  // namespace
#endif
