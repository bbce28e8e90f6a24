// Pieces that fall in show from the board's top edge on: they are drawn inside the board's box, not
// over the player's bar, the messages and the enemy, while the finger's piece is drawn whole. Where
// they are (snapshots, the grid) does not change.
#include <gtest/gtest.h>

#include <vector>

#include "art/asset_names.hpp"
#include "battle_fixture.hpp"
#include "platform/draw/renderer.hpp"

namespace battle_test {
namespace {

// Keeps each piece drawn with the clip it was drawn under (none: an empty rectangle).
class ClipWatch final : public eng::Renderer {
 public:
  struct Drawn {
    eng::Rect rect, clip;
  };
  std::vector<Drawn> pieces;
  void Begin(eng::Color) override { pieces.clear(); }
  void FillRect(const eng::Rect&, eng::Color) override {}
  void FillRoundedRect(const eng::Rect&, float, eng::Color) override {}
  void DrawSprite(const eng::Sprite& s, const eng::Rect& r, eng::Color) override {
    bool piece = s.name == asset_names::kPiece;
    for (const char* symbol : asset_names::kPieceSymbols) piece = piece || s.name == symbol;
    if (piece) pieces.push_back({r, clips_.empty() ? eng::Rect{} : clips_.back()});
  }
  void DrawText(std::string_view, const eng::Rect&, const eng::TextStyle&) override {}
  void End() override {}
  void PushClip(const eng::Rect& r) override { clips_.push_back(r); }
  void PopClip() override { clips_.pop_back(); }

 private:
  std::vector<eng::Rect> clips_;
};

constexpr float kBoardTop = 720 + (5 * 180 + 8) / 2.0f;

class FallingPieces : public BattleFixture {};

TEST_F(FallingPieces, ShowFromTheBoardsTopEdgeAndTheFingersPieceIsDrawnWhole) {
  firstBoard = "RRBRYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";  // (2,4) with (3,4) makes a line of red
  StartBattleAndPlay();
  Swap(2, 4, 3, 4);
  // The line goes and new pieces fall in from above the board.
  ASSERT_TRUE(host->StepUntil(
      [&] {
        for (eng::SceneObject* o : host->scene()->AllObjects())
          if (o->GetComponent<Piece>() && o->activeInHierarchy() && o->position().y > 1080) return true;
        return false;
      },
      300));
  ClipWatch watch;
  host->engine().Draw(watch);
  int above = 0;
  for (const auto& d : watch.pieces) {
    EXPECT_FLOAT_EQ(d.clip.y + d.clip.h, kBoardTop);
    EXPECT_FLOAT_EQ(d.clip.w, 1080);
    above += d.rect.y + d.rect.h > kBoardTop;
  }
  EXPECT_EQ(above, 3) << "the three new pieces, cut at the edge";

  // The piece under the finger, lifted over the top row, is drawn whole; the others stay clipped.
  ASSERT_TRUE(StepUntilState(GameState::Idle, 2000));
  host->Step(14);
  host->Press(Cell(1, 4));
  host->Step();
  host->engine().Draw(watch);
  int whole = 0;
  for (const auto& d : watch.pieces) whole += d.clip.w == 0;
  EXPECT_EQ(whole, 1);
  EXPECT_EQ(watch.pieces.size(), 31u);
}

}  // namespace
}  // namespace battle_test
