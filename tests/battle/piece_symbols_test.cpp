// The kinds of piece are told apart without colour: the battle board drawn off-screen, seen as with
// each kind of dichromacy, shows every kind with its own symbol. The board and its three views are
// left in the build's test-output/ folder (symbols-board*.png). A symbol is the set of the jewel's
// dark pixels (darker than halfway between the darkest and the lightest of a square inside the
// jewel), so what is compared is shape, never hue; two symbols are compared by the share of their
// dark pixels that they have in common (intersection over union).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/board.hpp"
#include "battle/board_preset.hpp"
#include "battle/game_manager.hpp"
#include "battle/piece.hpp"
#include "flow/starting_board.hpp"
#include "platform/draw/colour_vision.hpp"
#include "platform/services/settings.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/image.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

#if PB_HAVE_SDL
#include "platform/hosts/sdl/sdl_renderer.hpp"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kHalf = 38;  // the square inside the jewel that is compared (the jewel is 96 wide)
constexpr int kSide = 2 * kHalf;
constexpr const char* kBoard =
    "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";  // every kind four times or more, no line

using Mask = std::vector<bool>;

struct Shot {
  std::vector<std::uint8_t> rgba;
  // Screen centres of the pieces of each kind.
  std::array<std::vector<eng::Vec2>, kPieceKindCount> centres;
};

Shot DrawBattleBoard(bool symbols) {
  storetest::TempDir data;
  auto host = gametest::MakeGame(data.path());
  host->engine().settings().SetInt("pieceSymbols", symbols ? 1 : 0);
  BoardPreset::Kinds kinds{};
  std::string error;
  EXPECT_TRUE(ParseBoardRows(kBoard, kinds, error)) << error;
  host->engine().Context<BoardPreset>().Set(kinds);
  QuestManager::characterNumber(host->engine()) = 1;
  Shot out;
  if (!host->Load("PlayScene")) return out;
  auto* gm = host->FindComponent<GameManager>();
  EXPECT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 600));
  host->Step(30);  // the pieces have fallen in
  auto r = eng::SdlRenderer::CreateOffscreen(kW, kH);
  host->engine().Draw(*r, false);
  out.rgba = r->ReadPixels();
  auto* board = host->FindComponent<Board>();
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      const auto cell = board->CellAt(x, y);
      if (cell)
        out.centres[static_cast<std::size_t>(cell->kind)].push_back(
            board->GetPieceWorldPos({1.0f * x, 1.0f * y}).xy());
    }
  return out;
}

float Luminance(const std::vector<std::uint8_t>& rgba, int px, int py) {
  const std::size_t i = (static_cast<std::size_t>(py) * kW + px) * 4;
  return (0.2126f * rgba[i] + 0.7152f * rgba[i + 1] + 0.0722f * rgba[i + 2]) / 255.0f;
}

struct Symbol {
  Mask mask;
  float contrast = 0;  // mean brightness of the jewel around the symbol less that of the symbol
};

Symbol SymbolAt(const std::vector<std::uint8_t>& rgba, eng::Vec2 centre) {
  // Screen y is up, rows are down; the jewel sits 2 px below the piece's centre.
  const int cx = static_cast<int>(centre.x), cy = kH - static_cast<int>(centre.y) + 2;
  std::vector<float> lum;
  for (int y = -kHalf; y < kHalf; ++y)
    for (int x = -kHalf; x < kHalf; ++x) lum.push_back(Luminance(rgba, cx + x, cy + y));
  const auto [lo, hi] = std::minmax_element(lum.begin(), lum.end());
  const float mid = (*lo + *hi) / 2;
  Symbol s;
  float in = 0, out = 0;
  int nIn = 0;
  for (const float l : lum) {
    s.mask.push_back(l < mid);
    (l < mid ? in : out) += l;
    nIn += l < mid ? 1 : 0;
  }
  const int nOut = static_cast<int>(lum.size()) - nIn;
  s.contrast = (nOut ? out / nOut : 0) - (nIn ? in / nIn : 1);
  return s;
}

// Shared dark pixels over dark pixels of either: 1 for the same shape, 0 for shapes apart.
float Overlap(const Mask& a, const Mask& b) {
  int both = 0, either = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<float>(both) / either : 1.0f;
}

// The lowest overlap between two pieces of one kind, and the highest between two kinds.
struct Overlaps {
  float sameKind = 1, otherKinds = 0;
  float contrast = 1;  // the faintest symbol
};

Overlaps Compare(const Shot& b, const std::vector<std::uint8_t>& rgba) {
  std::array<std::vector<Symbol>, kPieceKindCount> seen;
  Overlaps o;
  for (std::size_t k = 0; k < seen.size(); ++k)
    for (const eng::Vec2 c : b.centres[k]) {
      seen[k].push_back(SymbolAt(rgba, c));
      o.contrast = std::min(o.contrast, seen[k].back().contrast);
    }
  for (std::size_t k = 0; k < seen.size(); ++k) {
    for (const Symbol& s : seen[k]) o.sameKind = std::min(o.sameKind, Overlap(s.mask, seen[k][0].mask));
    for (std::size_t j = k + 1; j < seen.size(); ++j)
      o.otherKinds = std::max(o.otherKinds, Overlap(seen[k][0].mask, seen[j][0].mask));
  }
  return o;
}

// The board's part of the screen (its rows 270 to 1170 from the bottom), for a person to look at.
void WriteBoardPng(const std::vector<std::uint8_t>& rgba, const std::string& name) {
  constexpr int kTop = kH - 1170, kRows = 900;
  std::filesystem::create_directories(PB_TEST_OUTPUT_DIR);
  eng::Sprite s{"shot", kW, kRows,
                std::vector<std::uint8_t>(rgba.begin() + static_cast<std::ptrdiff_t>(kTop) * kW * 4,
                                          rgba.begin() + static_cast<std::ptrdiff_t>(kTop + kRows) * kW * 4)};
  auto r = eng::SdlRenderer::CreateOffscreen(kW, kRows);
  r->Begin({0, 0, 0, 1});
  r->DrawSprite(s, {0, 0, kW, kRows}, {1, 1, 1, 1});
  r->End();
  EXPECT_TRUE(r->SavePng(std::string(PB_TEST_OUTPUT_DIR) + "/" + name)) << r->lastError();
}

TEST(PieceSymbols, EveryPairOfKindsDiffersBySymbolAsSeenWithEachKindOfDichromacy) {
  const Shot b = DrawBattleBoard(true);
  ASSERT_FALSE(b.rgba.empty());
  for (const auto& c : b.centres) ASSERT_GE(c.size(), 4u);
  WriteBoardPng(b.rgba, "symbols-board.png");
  for (const eng::ColourVision v : eng::kColourVisions) {
    SCOPED_TRACE(std::string(eng::ColourVisionName(v)));
    std::vector<std::uint8_t> seen = b.rgba;
    eng::SimulateColourVision(v, seen);
    WriteBoardPng(seen, "symbols-board-" + std::string(eng::ColourVisionName(v)) + ".png");
    const Overlaps o = Compare(b, seen);
    // A kind's symbol reads the same wherever it lies (its pieces share over 90 % of their dark
    // pixels), and no two kinds share one (under 70 %: the symbols all sit in the jewel's middle).
    EXPECT_GT(o.sameKind, 0.9f);
    EXPECT_LT(o.otherKinds, 0.7f);
    EXPECT_GT(o.contrast, 0.15f);  // ink stands out of the jewel for every kind
  }
}

TEST(PieceSymbols, WithoutSymbolsTheKindsDifferOnlyByColour) {
  // The check above is not met by the plain pieces: their dark parts are the jewel's shading, alike.
  const Shot b = DrawBattleBoard(false);
  ASSERT_FALSE(b.rgba.empty());
  std::vector<std::uint8_t> seen = b.rgba;
  eng::SimulateColourVision(eng::ColourVision::Deuteranopia, seen);
  EXPECT_GT(Compare(b, seen).otherKinds, 0.9f);
}

TEST(PieceSymbols, TheDragCopyAndTheTitleBoardShowTheKindsSymbols) {
  storetest::TempDir data;
  auto host = gametest::MakeGame(data.path());
  BoardPreset::Kinds kinds{};
  std::string error;
  ASSERT_TRUE(ParseBoardRows(kBoard, kinds, error)) << error;
  host->engine().Context<BoardPreset>().Set(kinds);
  QuestManager::characterNumber(host->engine()) = 1;
  ASSERT_TRUE(host->Load("PlayScene"));
  auto* gm = host->FindComponent<GameManager>();
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 600));
  host->Step(30);
  host->Press({90 + 180 * 3, 360 + 180 * 4});  // column 3 of the top row: blue
  host->Step();
  eng::SceneObject* copy = gm->selectedPieceObject.get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<eng::Image>()->sprite->name, PieceSymbolSpriteName(PieceKind::Blue));
  host->Release({90 + 180 * 3, 360 + 180 * 4});
  host->Step();

  ASSERT_TRUE(host->Load("TitleScene"));
  host->Step(200);
  auto* board = host->FindComponent<StartingBoard>();
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      const Piece* p = board->PieceAt(x, y);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->thisImage->sprite->name, PieceSymbolSpriteName(p->GetKind()));
    }
}

TEST(ColourVision, GreysStayGreyAndRedAndGreenMeetForRedGreenBlindness) {
  for (const eng::ColourVision v : eng::kColourVisions)
    for (const float g : {0.0f, 0.5f, 1.0f}) {
      const auto c = eng::SimulateColour(v, {g, g, g});
      for (const float ch : c) EXPECT_NEAR(ch, g, 0.01f) << eng::ColourVisionName(v);
    }
  // Without red or green cones, pure red and pure green both turn a yellow or olive: red and
  // green channels nearly alike.
  for (const eng::ColourVision v : {eng::ColourVision::Deuteranopia, eng::ColourVision::Protanopia})
    for (const std::array<float, 3> c : {std::array<float, 3>{1, 0, 0}, std::array<float, 3>{0, 1, 0}}) {
      const auto seen = eng::SimulateColour(v, c);
      EXPECT_LT(std::abs(seen[0] - seen[1]), 0.15f) << eng::ColourVisionName(v);
    }
}

}  // namespace
#endif
