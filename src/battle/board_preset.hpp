#pragma once
// A fixed first fill for the battle's board (bug reports, replays, tests): the kinds of the 30
// pieces, used once by the board's first fill in place of random kinds. One per engine
// (engine.Context<BoardPreset>()), so a run's preset never reaches another.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "battle/piece_kind.hpp"

class BoardPreset {
 public:
  static constexpr int kColumns = 6;
  static constexpr int kRows = 5;
  static constexpr int kCells = kColumns * kRows;
  using Kinds = std::array<PieceKind, kCells>;

  // Kinds in reading order: the top row first, each row from the left.
  std::optional<Kinds> firstFill;

  void Set(const Kinds& kinds) { firstFill = kinds; }
  void Clear() { firstFill.reset(); }
  // The preset, cleared on the way: only the first fill uses it.
  std::optional<Kinds> Take();
  // Position in Kinds of board cell (column x, row y counted from the bottom).
  static constexpr int IndexOf(int x, int y) { return (kRows - 1 - y) * kColumns + x; }
};

// Reads "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY": five rows of six letters, top row first, with
// R B G Y K M for Red Blue Green Yellow Black Magenta. False with a reason for anything else.
bool ParseBoardRows(std::string_view rows, BoardPreset::Kinds& out, std::string& error);

// The kind of a letter (R B G Y K M, upper case only); false for any other.
bool KindOf(char letter, PieceKind& kind);

// The letter of a kind (upper case), '?' for a value outside the six.
char PieceLetter(PieceKind kind);
