#ifdef PB_HAVE_SDL
// A whole battle drawn off-screen twice, once only where each frame changed (its bands shared among
// four threads) and once whole (on one): every frame's pixels must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "battle_fixture.hpp"
#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"

namespace {

using battle_test::BattleFixture;

// Every draw to both renderers; their pixels compared at each frame's end.
class BothWays final : public eng::Renderer {
 public:
  BothWays(int w, int h)
      : partial_(eng::SdlRenderer::CreateOffscreen(w, h)), whole_(eng::SdlRenderer::CreateOffscreen(w, h)) {
    if (!ok()) return;
    whole_->SetPartialRedraw(false);
    whole_->SetDrawThreads(1);
    partial_->SetDrawThreads(4);
  }
  bool ok() const { return partial_ && whole_; }

  void Begin(eng::Color c) override {
    Each([&](eng::Renderer& r) { r.Begin(c); });
  }
  void FillRect(const eng::Rect& r, eng::Color c) override {
    Each([&](eng::Renderer& x) { x.FillRect(r, c); });
  }
  void FillRoundedRect(const eng::Rect& r, float radius, eng::Color c) override {
    Each([&](eng::Renderer& x) { x.FillRoundedRect(r, radius, c); });
  }
  void DrawSprite(const eng::Sprite& s, const eng::Rect& r, eng::Color tint) override {
    Each([&](eng::Renderer& x) { x.DrawSprite(s, r, tint); });
  }
  void DrawText(std::string_view t, const eng::Rect& box, const eng::TextStyle& st) override {
    Each([&](eng::Renderer& x) { x.DrawText(t, box, st); });
  }
  void End() override {
    Each([](eng::Renderer& r) { r.End(); });
    ++frames;
    redrawn += partial_->lastRedrawnPixels();
    const auto a = partial_->offscreenPixels(), b = whole_->offscreenPixels();
    if (a.empty() || a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size()) != 0) {
      if (firstDiffering < 0) firstDiffering = frames;
      ++differing;
    }
  }

  int frames = 0, differing = 0, firstDiffering = -1;
  std::uint64_t redrawn = 0;

 private:
  template <class F>
  void Each(F&& f) {
    f(*partial_);
    f(*whole_);
  }
  std::unique_ptr<eng::SdlRenderer> partial_, whole_;
};

class PartialRedrawBattle : public BattleFixture {};

// Unoptimised and instrumented, a frame costs some 70 ms: there, the battle's first turn only
// (the opening, a drag, the cascade, both attacks with their shakes and flashes).
#ifdef __SANITIZE_ADDRESS__
constexpr int kMoves = 1;
#else
constexpr int kMoves = 20;
#endif

TEST_F(PartialRedrawBattle, EveryFrameOfABattleMatchesTheWholeDrawing) {
  try {
    eng::FindJapaneseFont();
  } catch (const eng::FontNotFound&) {
    GTEST_SKIP() << "no Japanese font";
  }
  enemies[0].hp = 60;
  firstBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";
  StartBattle();
  BothWays both(host->engine().screenWidth(), host->engine().screenHeight());
  ASSERT_TRUE(both.ok());
  host->SetRenderer(&both);
  ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
  host->Step(14);
  for (int moves = 0; host->SceneName() == "PlayScene" && moves < kMoves; ++moves) {
    const SwapMove m = FindLineSwap();
    // A drag over a few cells first, then back, then the move.
    Drag({Cell(m.x1, m.y1), Cell(m.x1, m.y1) + eng::Vec2{40, 0}, Cell(m.x1, m.y1) + eng::Vec2{-30, 20},
          Cell(m.x1, m.y1), Cell(m.x2, m.y2)});
    host->StepUntil([&] { return host->SceneName() != "PlayScene" || gm->currentState == GameState::Idle; },
                    3000);
  }
  host->Step(30);  // into the next scene
  if (kMoves > 1) {
    EXPECT_EQ(host->SceneName(), "ClearScene");
  }
  EXPECT_GT(both.frames, 300);
  EXPECT_EQ(both.differing, 0) << "first at frame " << both.firstDiffering << " of " << both.frames;
  // Most of a battle's frames change a small part of the screen.
  const double share =
      static_cast<double>(both.redrawn) /
      (static_cast<double>(both.frames) * host->engine().screenWidth() * host->engine().screenHeight());
  EXPECT_LT(share, 0.5);
  RecordProperty("redrawn_share", std::to_string(share));
  std::printf("frames %d, redrawn share %.3f\n", both.frames, share);
}

}  // namespace
#endif
