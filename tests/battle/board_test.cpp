// The board's geometry, first fill, swaps and the fixed first board.
#include "battle/board.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "art_cache.hpp"
#include "battle/board_preset.hpp"
#include "battle/effect_manager.hpp"
#include "battle/tween_animation_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/ui/layout_box.hpp"

namespace {

using eng::Vec2;
using eng::Vec3;

// A board with its queue and sound, without the battle around it.
class BoardGeometry : public ::testing::Test {
 protected:
  // Makes a fresh host and scene and places the board, but creates no pieces; a test that needs
  // them calls InitializeBoard afterwards. Calling Build again replaces the host and resets all
  // the pointers below, so nothing fetched from the earlier scene may be used after it.
  void Build(int screenWidth) {
    eng::EngineOptions opt;
    opt.screenWidth = screenWidth;
    host = std::make_unique<eng::TestHost>(opt);
    battle_test::RegisterArt(host->engine().assets());
    host->BuildScene("Board", [this](eng::Scene& s) {
      tweens = s.CreateObject("Tweens")->AddComponent<TweenAnimationManager>();
      effects = s.CreateObject("Effects")->AddComponent<EffectManager>();
      effects->seAudioSource = s.CreateObject("SE")->AddComponent<eng::AudioSource>();
      // The filter and the combo text start at odd places on purpose of the check: the set-up test
      // can then tell that InitializePosition moved them.
      filter = s.CreateObject("Filter", nullptr, {11, 22, 3});
      combo = s.CreateObject("Combo", nullptr, {44, 55, 6});
      board = s.CreateObject("Board", nullptr, {540, 5, 7})->AddComponent<Board>();
      board->pieceTemplate = PieceTemplate();
      board->animManager = tweens;
      board->effectManager = effects;
      board->filterImage = filter;
      board->comboText = combo;
    });
    board->InitializePosition(6, 5);
  }
  // Goes from a point to a piece and from the piece to its cell, so it needs a filled board. No
  // piece at the point gives nullopt, which keeps that case apart from cell (0, 0).
  std::optional<Vec2> CellOf(Vec2 p) {
    Piece* piece = board->GetNearestPiece(p);
    if (!piece) return std::nullopt;
    return board->GetPieceBoardPos(piece);
  }

  std::unique_ptr<eng::TestHost> host;
  TweenAnimationManager* tweens = nullptr;
  EffectManager* effects = nullptr;
  Board* board = nullptr;
  eng::SceneObject* filter = nullptr;
  eng::SceneObject* combo = nullptr;
};

TEST_F(BoardGeometry, SetUpPlacesBoardFilterAndComboText) {
  Build(1080);
  EXPECT_EQ(board->pieceWidth, 180);
  EXPECT_EQ(board->gameObject()->position(), (Vec3{540, 720, 7}));
  EXPECT_EQ(filter->position(), (Vec3{540, 720, 7}));
  EXPECT_EQ(combo->position(), (Vec3{540, 1260, 7}));
  // Cells are 1080 / 6 = 180 wide, so column 0 is centred at 90 and column 5 at 5 * 180 + 90 =
  // 990. Row 0 lies two cells below the board's centre, 720 - 360 = 360, and row 4 two above it,
  // at 1080. The z is 0, not the board's 7.
  EXPECT_EQ(board->GetPieceWorldPos({0, 0}), (Vec3{90, 360, 0}));
  EXPECT_EQ(board->GetPieceWorldPos({5, 4}), (Vec3{990, 1080, 0}));
  // InitializePosition already sizes the grid to 6 * 5 cells but leaves them empty.
  EXPECT_EQ(board->board.size(), 30u);
  for (const auto& cell : board->board) EXPECT_FALSE(cell);
}

TEST_F(BoardGeometry, PointToCell) {
  Build(1080);
  // The host is not stepped, so the pieces still hang above the board while the points are looked
  // up. The answers therefore come from the grid and not from where the pictures are.
  board->InitializeBoard(6, 5);
  struct Case {
    Vec2 point;
    std::optional<Vec2> cell;
  };
  // Columns are 180 wide: 359.9 is still in column 1 and 360 starts column 2. Points past the
  // right or top edge are pulled to the last column or row, while a point at the very bottom gives
  // no piece.
  const Case cases[] = {
      {{90, 360}, Vec2{0, 0}},    {{359.9f, 400}, Vec2{1, 0}},
      {{360, 400}, Vec2{2, 0}},  // a border point belongs to the cell on its right
      {{100, 540}, Vec2{0, 1}},  // and to the cell above it
      {{100, 269}, Vec2{0, 0}},  // below the board, more than half a cell up: bottom row
      {{100, 90.5f}, Vec2{0, 0}}, {{100, 90}, std::nullopt},  // the bottom strip holds no piece
      {{100, 10}, std::nullopt},  {{500, 1500}, Vec2{2, 4}},  // above the board: top row
      {{2000, 400}, Vec2{5, 0}},                              // right of it: last column
  };
  for (const Case& c : cases) {
    const auto got = CellOf(c.point);
    // Comparing presence first makes it safe to read c.cell below whenever got holds a value.
    ASSERT_EQ(got.has_value(), c.cell.has_value()) << c.point.x << "," << c.point.y;
    if (got) {
      EXPECT_EQ(*got, *c.cell) << c.point.x << "," << c.point.y;
    }
  }
}

TEST_F(BoardGeometry, WidthNotAMultipleOfSixAndOddCellSize) {
  Build(1085);  // 180-pixel cells and a 5-pixel strip at the right
  board->InitializeBoard(6, 5);
  EXPECT_EQ(board->pieceWidth, 180);
  // 1083 / 180 would give column 6, which does not exist; the strip counts as part of column 5.
  EXPECT_EQ(CellOf({1083, 400}), (Vec2{5, 0}));

  Build(1086);  // 181-pixel cells: centres half a pixel left of and below the middle
  EXPECT_EQ(board->pieceWidth, 181);
  // Half of 181 in whole pixels is 90, so column 0 is centred at 90 and not 90.5. The next cell is
  // a full 181 further on: 90 + 181 = 271 and 361.5 + 181 = 542.5.
  EXPECT_EQ(board->GetPieceWorldPos({0, 0}), (Vec3{90, 361.5f, 0}));
  EXPECT_EQ(board->GetPieceWorldPos({1, 1}), (Vec3{271, 542.5f, 0}));
}

TEST_F(BoardGeometry, FirstFillSpawnsEachColumnAboveTheBoardAndFallsTogether) {
  Build(1080);
  board->InitializeBoard(6, 5);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      // The grid already holds the piece at its final cell while its picture waits five rows
      // higher. All pieces thus have the same way to fall, 5 * 180 = 900 pixels.
      Piece* p = board->PieceAt({float(x), float(y)});
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->thisRect->size, (Vec2{180, 180}));
      // The lowest cell's piece spawns just above the board, the next one row higher, ...
      EXPECT_EQ(p->gameObject()->position(), board->GetPieceWorldPos({float(x), float(5 + y)}));
      EXPECT_EQ(p->gameObject()->parent(), board->gameObject());
    }
  // One batch of 30 moves makes the whole board fall at the same time; separate batches in the
  // queue would not.
  ASSERT_EQ(tweens->animQueue.size(), 1u);
  EXPECT_EQ(tweens->animQueue.front().size(), 30u);
  host->Step(12);  // start + 11 frames of the 0.2-second fall
  EXPECT_NE(board->PieceAt({0, 0})->gameObject()->position(), board->GetPieceWorldPos({0, 0}));
  // The thirteenth step is the fall's twelfth frame, 12 / 60 = 0.2 seconds, and brings the pieces
  // exactly onto their cells.
  host->Step();
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(board->PieceAt({float(x), float(y)})->gameObject()->position(),
                board->GetPieceWorldPos({float(x), float(y)}));
}

TEST_F(BoardGeometry, PresetGivesTheFirstFillWithoutRandomDrawsOnce) {
  Build(1080);
  BoardPreset::Kinds kinds{};
  std::string error;
  ASSERT_TRUE(ParseBoardRows("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", kinds, error)) << error;
  host->engine().Context<BoardPreset>().Set(kinds);
  {
    eng::TestHost other;  // a preset belongs to its own run only
    EXPECT_FALSE(other.engine().Context<BoardPreset>().firstFill);
  }
  // A copy of the generator, not a reference. If the fill had drawn a number, the engine's
  // generator would be ahead and the two Next calls would differ.
  eng::Random before = host->engine().random();
  board->InitializeBoard(6, 5);
  EXPECT_EQ(before.Next(), host->engine().random().Next());
  // The fill uses the preset up, so a later fill does not repeat it.
  EXPECT_FALSE(host->engine().Context<BoardPreset>().firstFill);
  const char* top = "RRGBYK";
  const char* bottom = "KMRBGY";
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(PieceLetter(board->CellAt(x, 4)->kind), top[x]);
    EXPECT_EQ(PieceLetter(board->CellAt(x, 0)->kind), bottom[x]);
  }
}

TEST_F(BoardGeometry, PieceOutsideTheGridHasCellZero) {
  Build(1080);
  board->InitializeBoard(6, 5);
  Piece* loose = board->InstantiatePiece({700, 700, 0});
  // Cell (0, 0) is also a real cell, so this answer alone does not tell whether a piece is in the
  // grid.
  EXPECT_EQ(board->GetPieceBoardPos(loose), (Vec2{0, 0}));
  // The position passed in is a world position: being a child of the board at (540, 720, 7) does
  // not shift it.
  EXPECT_EQ(loose->gameObject()->position(), (Vec3{700, 700, 0}));
  EXPECT_EQ(loose->gameObject()->parent(), board->gameObject());
}

TEST_F(BoardGeometry, SwapChangesTheGridAtOnceAndMovesStraightToTheOtherCell) {
  Build(1080);
  board->InitializeBoard(6, 5);
  // The first fall takes 13 steps; after 14 the pieces rest on their cells and the swap starts
  // from there.
  host->Step(14);
  Piece* a = board->PieceAt({0, 0});
  Piece* b = board->PieceAt({3, 2});  // not a neighbour
  board->SwitchPiece(a, b);
  // Game logic sees the swap before any frame has run, so between here and the last step a piece's
  // cell and its picture disagree.
  EXPECT_EQ(board->PieceAt({0, 0}), b);
  EXPECT_EQ(board->PieceAt({3, 2}), a);
  EXPECT_EQ(a->gameObject()->position(), board->GetPieceWorldPos({0, 0}));  // the picture follows later
  host->Step(3);
  EXPECT_EQ(a->gameObject()->position(), board->GetPieceWorldPos({3, 2}));
  EXPECT_EQ(b->gameObject()->position(), board->GetPieceWorldPos({0, 0}));
}

TEST(BoardRows, Parse) {
  struct Case {
    const char* rows;
    bool ok;
    const char* errorPart;
  };
  // Rows are counted by their separators, so a trailing slash makes a sixth, empty row. The row
  // number in a message counts from 1 at the top: "row 4" is the one with seven letters.
  const Case cases[] = {
      {"RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", true, ""},
      {"RRGBYK/BGYKMR/GYKMRB/YKMRBG", false, "found 4"},
      {"RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY/", false, "found 6"},
      {"RRGBYK/BGYKMR/GYKMRB/YKMRBGR/KMRBGY", false, "row 4"},
      {"RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGx", false, "'x'"},
      {"", false, "found 1"},
  };
  for (const Case& c : cases) {
    BoardPreset::Kinds kinds{};
    std::string error;
    EXPECT_EQ(ParseBoardRows(c.rows, kinds, error), c.ok) << c.rows;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.rows << " -> " << error;
  }
  BoardPreset::Kinds kinds{};
  std::string error;
  ASSERT_TRUE(ParseBoardRows("RBGYKM/RBGYKM/RBGYKM/RBGYKM/MKYGBR", kinds, error));
  // The kinds are stored in text order, top row first, while cell rows count from the bottom.
  // IndexOf does the turning round, so use it rather than computing an index from x and y.
  EXPECT_EQ(kinds[0], PieceKind::Red);
  EXPECT_EQ(kinds[5], PieceKind::Magenta);
  EXPECT_EQ(kinds[BoardPreset::IndexOf(0, 0)], PieceKind::Magenta);  // bottom row, left
}

}  // namespace
