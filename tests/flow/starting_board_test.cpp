// The title screen's board: set-up in the first frame, the fall-in after the wait, the palette.
#include "flow/starting_board.hpp"

#include <gtest/gtest.h>

#include "battle/piece.hpp"
#include "battle/tween_animation_manager.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/image.hpp"

namespace {

using eng::Color;
using eng::Scene;
using eng::SceneObject;
using eng::Vec3;

struct TitleBoardFixture : ::testing::Test {
  std::unique_ptr<eng::TestHost> host;
  StartingBoard* board = nullptr;

  // Builds the scene but runs no frame, so each test decides when the board's first frame happens.
  void Open(float wait = 3, int screenWidth = 1080) {
    eng::EngineOptions opt;
    opt.screenWidth = screenWidth;
    host = std::make_unique<eng::TestHost>(opt);
    host->engine().assets().RegisterSprite("piece", [] { return eng::Sprite{}; });
    host->BuildScene("TitleScene", [&](Scene& s) {
      auto* anim = s.CreateObject("AnimManager")->AddComponent<TweenAnimationManager>();
      SceneObject* o = s.CreateObject("Board", nullptr, {540, 0, 2});
      board = o->AddComponent<StartingBoard>();
      board->pieceTemplate = PieceTemplate();
      board->animManager = anim;
      board->pieacesWaitFloat = wait;
      // Arbitrary places for the title and the buttons, so that finding them elsewhere later
      // proves the board moved them.
      board->titleText = s.CreateObject("TitleText", nullptr, {1, 2});
      board->buttons = s.CreateObject("Buttons", nullptr, {3, 4});
    });
  }
  std::size_t Pieces() { return host->Find("Board")->children().size(); }
};

TEST_F(TitleBoardFixture, PlacesTitleAndButtonsAtOnceAndFillsAfterThreeSeconds) {
  Open();
  host->Step();
  // In cells of 180, the board and the buttons stand 4 cells up (720) and the title 7 (1260).
  EXPECT_EQ(host->Find("Board")->position(), (Vec3{540, 720, 2}));
  EXPECT_EQ(host->Find("Buttons")->position(), (Vec3{540, 720, 2}));
  EXPECT_EQ(host->Find("TitleText")->position(), (Vec3{540, 1260, 2}));
  EXPECT_EQ(board->pieceWidth, 180);
  EXPECT_EQ(Pieces(), 0u);

  // One frame has run already, so this ends on frame 180, the last one without pieces.
  host->Step(179);  // 3 s after the first frame is frame 181
  EXPECT_EQ(Pieces(), 0u);
  host->Step();
  ASSERT_EQ(Pieces(), 30u);
  // Every column spawns at rows 5..9 above the board, bottom piece lowest.
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      const Vec3 p = board->PieceAt(x, y)->gameObject()->position();
      EXPECT_FLOAT_EQ(p.x, static_cast<float>(x * 180 + 90));
      // For y = 0 the spawn height is 6.5 * 180 + 90 = 1260 and the resting height 360. Being
      // above 1080 means the piece has fallen less than one cell.
      EXPECT_GT(p.y, static_cast<float>((y + 5 + 1.5) * 180 + 90) - 180);  // on its way down, not yet there
    }
  // 15 frames are 0.25 s.
  host->Step(15);  // the 0.2 s batch has ended
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(board->PieceAt(x, y)->gameObject()->position(),
                (Vec3{static_cast<float>(x * 180 + 90), static_cast<float>((y + 1.5) * 180 + 90), 0}));
  host->Step(600);  // nothing moves, matches or goes away afterwards
  EXPECT_EQ(Pieces(), 30u);
}

TEST_F(TitleBoardFixture, ZeroWaitMakesThePiecesOneWaitAfterTheFirstFrame) {
  // Even a wait of zero costs a frame, which is why the other tests that open with 0 step twice
  // before looking at pieces.
  Open(0);
  host->Step();
  EXPECT_EQ(Pieces(), 0u);
  host->Step();
  EXPECT_EQ(Pieces(), 30u);
}

TEST_F(TitleBoardFixture, ItsGridIsTheKindsThePiecesShow) {
  Open(0);
  host->Step();
  // Before the pieces exist the grid already has its full size, 6 by 5, with nothing in it.
  EXPECT_EQ(board->Grid(), BoardGrid(6, 5));
  host->Step();
  const BoardGrid grid = board->Grid();
  // An empty grid would make the comparisons below meaningless, so the test stops here if a cell
  // is missing.
  ASSERT_TRUE(grid.Full());
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_EQ(grid.At({x, y}), board->PieceAt(x, y)->GetKind());
  host->Step(600);  // its lines stay: the title board has no match test
  EXPECT_EQ(board->Grid(), grid);
}

TEST_F(TitleBoardFixture, YellowAndMagentaKeepTheTemplateColourOthersTakeTheTitlePalette) {
  Open(0);
  host->Step(2);
  // Indexed by the number of the piece's kind; the two plain white entries are the kinds that keep
  // the template's colour.
  const Color palette[] = {Color::Rgb8(155, 110, 104, 0.5f), Color::Rgb8(197, 188, 179, 0.5f),
                           Color::Rgb8(148, 159, 151, 0.5f), Color{1, 1, 1, 1},
                           Color::Rgb8(60, 50, 61, 0.5f),    Color{1, 1, 1, 1}};
  int seen[6] = {};
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      const Piece* p = board->PieceAt(x, y);
      const int k = static_cast<int>(p->GetKind());
      ++seen[k];
      EXPECT_EQ(p->thisImage->color, palette[k]) << "kind " << k;
    }
  // Without this, a kind that never came up would leave its palette entry unchecked.
  for (int k = 0; k < 6; ++k) EXPECT_GT(seen[k], 0) << "the seeded board lacks kind " << k;
}

// 1085 / 6 is cut down to 180, so six columns cover 1080 and 5 pixels stay free. The last column
// is centred on 990, just as on a 1080 screen.
TEST_F(TitleBoardFixture, NarrowRemainderIsLeftAtTheRight) {
  Open(0, 1085);
  host->Step(2);
  EXPECT_EQ(board->pieceWidth, 180);
  EXPECT_FLOAT_EQ(board->PieceAt(5, 0)->gameObject()->position().x, 5 * 180 + 90);
}

}  // namespace
