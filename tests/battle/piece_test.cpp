// Piece colours, opacity and size.
#include "battle/piece.hpp"

#include <gtest/gtest.h>

#include "art_cache.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"

namespace {

using eng::Color;

// Each test gets its own host, with an empty scene built in SetUp before any piece is made,
// because Make() instantiates into host.scene().
class PieceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle_test::RegisterArt(host.engine().assets());
    host.BuildScene("Pieces", [](eng::Scene&) {});
    template_ = PieceTemplate();
  }
  // Every call adds a separate piece at the same spot, still in the template's state, so one test
  // can compare several without earlier changes carrying over.
  Piece* Make() { return host.scene()->Instantiate(template_, {100, 200, 0})->GetComponent<Piece>(); }
  eng::TestHost host;
  eng::Template template_;
};

// No frame is stepped between Make() and the checks, so thisImage and thisRect have to be filled
// in during Instantiate itself.
TEST_F(PieceTest, TemplateMakesAWhiteTileWhoseSetUpHasRunOnReturn) {
  Piece* p = Make();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->thisImage, nullptr);
  ASSERT_NE(p->thisRect, nullptr);
  EXPECT_FALSE(p->deleteFlag);
  EXPECT_EQ(p->thisImage->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(p->thisRect->size, (eng::Vec2{180, 180}));
  EXPECT_EQ(p->gameObject()->position(), (eng::Vec3{100, 200, 0}));
}

TEST_F(PieceTest, BattlePaletteByKind) {
  struct Case {
    PieceKind kind;
    int r, g, b;
  };
  const Case cases[] = {{PieceKind::Red, 225, 111, 108},   {PieceKind::Blue, 94, 177, 191},
                        {PieceKind::Green, 171, 225, 136}, {PieceKind::Yellow, 255, 217, 125},
                        {PieceKind::Black, 125, 132, 145}, {PieceKind::Magenta, 254, 201, 241}};
  for (const Case& c : cases) {
    // A new piece for each kind starts white, so a kind that set no colour would fail here and not
    // pass on the previous one's.
    Piece* p = Make();
    p->SetKind(c.kind);
    EXPECT_EQ(p->GetKind(), c.kind);
    EXPECT_EQ(p->thisImage->color, Color::Rgb8(c.r, c.g, c.b)) << static_cast<int>(c.kind);
  }
}

TEST_F(PieceTest, AlphaKeepsTheColourAndSetColorMakesItOpaqueAgain) {
  Piece* p = Make();
  p->SetKind(PieceKind::Blue);
  p->SetPieceAlpha(0.5f);
  EXPECT_EQ(p->thisImage->color, Color::Rgb8(94, 177, 191, 0.5f));
  EXPECT_EQ(p->alpha, 0.5f);  // the title opacity is not the piece's opacity
  // SetColor() takes no argument: opacity goes from 0.5 back to 1 without the kind being set
  // again.
  p->SetColor();
  EXPECT_EQ(p->thisImage->color.a, 1.0f);
}

TEST_F(PieceTest, TitlePaletteAtHalfOpacityAndYellowMagentaKeepTheTemplateColour) {
  Piece* red = Make();
  red->SetKindKestrinVer(PieceKind::Red);
  EXPECT_EQ(red->thisImage->color, Color::Rgb8(155, 110, 104, 0.5f));
  Piece* black = Make();
  black->SetKindKestrinVer(PieceKind::Black);
  EXPECT_EQ(black->thisImage->color, Color::Rgb8(60, 50, 61, 0.5f));
  // These two kinds are recorded, yet the image stays opaque white: the half opacity is not
  // applied to them either.
  for (PieceKind k : {PieceKind::Yellow, PieceKind::Magenta}) {
    Piece* p = Make();
    p->SetKindKestrinVer(k);
    EXPECT_EQ(p->GetKind(), k);
    EXPECT_EQ(p->thisImage->color, (Color{1, 1, 1, 1}));
  }
}

TEST_F(PieceTest, KindOutsideTheSixLeavesTheColour) {
  Piece* p = Make();
  // Green first, so that a colour left alone can be told from a reset to the template's white.
  p->SetKind(PieceKind::Green);
  p->SetKind(static_cast<PieceKind>(7));
  EXPECT_EQ(p->thisImage->color, Color::Rgb8(171, 225, 136));
}

TEST_F(PieceTest, SetSizeSetsBothSides) {
  Piece* p = Make();
  // 216 differs from the template's 180, so a side left unset would show.
  p->SetSize(216);
  EXPECT_EQ(p->thisRect->size, (eng::Vec2{216, 216}));
}

}  // namespace
