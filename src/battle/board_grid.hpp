#pragma once
// The board as a plain value: the kind in each cell and the rules of the battle on it (lines,
// match groups in the order the deletion takes them, the falls of a refill). No scene objects,
// sounds or moves: the battle's board and the title board show one, and the route solver, hints
// and replays compute with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/piece_kind.hpp"

// A cell: x the column from 0 at the left, y the row from 0 at the bottom.
struct GridPos {
  int x = 0;
  int y = 0;
  friend bool operator==(GridPos, GridPos) = default;
  friend GridPos operator+(GridPos a, GridPos b) { return {a.x + b.x, a.y + b.y}; }
};

// One deletion step: pieces of one kind, connected through up, down, right and left neighbours
// that each lie in a line. Cells in the order the deletion marks them.
struct MatchGroup {
  PieceKind kind = PieceKind::Red;
  std::vector<GridPos> cells;
};

// A piece of a refill closing up downward.
struct PieceFall {
  GridPos from;
  GridPos to;
};

// What a move's cascade takes when no new pieces come in: the groups of every deletion pass.
struct CascadeResult {
  std::vector<std::vector<MatchGroup>> passes;
  [[nodiscard]] int combos() const;
};

class BoardGrid {
 public:
  static constexpr int kDefaultWidth = 6;
  static constexpr int kDefaultHeight = 5;
  // Up, down, right, left: the deletion's search visits neighbours in this order.
  static constexpr GridPos kDirections[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

  BoardGrid() : BoardGrid(kDefaultWidth, kDefaultHeight) {}
  // Every cell empty.
  BoardGrid(int width, int height);

  // "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY": five rows of six letters, top row first (R B G Y K M).
  // None with a reason for anything else.
  static std::optional<BoardGrid> FromRows(std::string_view rows, std::string& error);
  // Rows top first, '.' for an empty cell.
  [[nodiscard]] std::string Rows() const;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool Contains(GridPos p) const { return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_; }
  // None for an empty cell or one off the grid.
  [[nodiscard]] std::optional<PieceKind> At(GridPos p) const;
  void Set(GridPos p, std::optional<PieceKind> kind);
  void Swap(GridPos a, GridPos b);
  [[nodiscard]] bool Full() const;
  [[nodiscard]] int Count(PieceKind kind) const;
  friend bool operator==(const BoardGrid&, const BoardGrid&) = default;

  // How many pieces of kind follow from (not counting it) in direction dir without a break.
  [[nodiscard]] int SameKindRun(PieceKind kind, GridPos from, GridPos dir) const;
  // Whether a piece of kind at p would lie in a line: three or more of its kind in an unbroken run
  // through it along its column or its row. The one-argument form asks for the piece at p.
  [[nodiscard]] bool InLine(GridPos p, PieceKind kind) const;
  [[nodiscard]] bool InLine(GridPos p) const;
  [[nodiscard]] bool HasLine() const;

  // The match group that the deletion takes from p for a piece of kind: empty unless p holds a
  // piece of that kind lying in a line.
  [[nodiscard]] MatchGroup GroupAt(GridPos p, PieceKind kind) const;
  // Every group present, in the deletion's order: by each group's first cell, column by column
  // from the left and within a column from the bottom.
  [[nodiscard]] std::vector<MatchGroup> MatchGroups() const;
  void Remove(const std::vector<MatchGroup>& groups);

  // The nearest piece above p in its column, which a refill lets fall into p.
  [[nodiscard]] std::optional<GridPos> PieceAbove(GridPos p) const;
  // Lets the pieces of every column close up downward, as a refill does before new pieces come in;
  // the cells left at the top stay empty. The falls in the refill's order: column by column from
  // the left, each column from the bottom up.
  std::vector<PieceFall> FallDown();
  // Deletion pass, falls, again, until no line is left. Leaves the settled grid.
  CascadeResult Cascade();
  // Groups of the whole cascade, on a copy.
  [[nodiscard]] int CascadeCombos() const;

  // The most groups the kinds can give: for each kind, a third of its pieces, rounded down.
  [[nodiscard]] int ComboLimit() const;

 private:
  [[nodiscard]] int Index(GridPos p) const { return p.x * height_ + p.y; }
  void Take(GridPos p, PieceKind kind, std::vector<std::uint8_t>& taken, MatchGroup& group) const;

  int width_ = 0;
  int height_ = 0;
  // Column-major; -1 for an empty cell.
  std::vector<std::int8_t> cells_;
};
