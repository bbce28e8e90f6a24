/*
 * Works out the battle's matches on a plain grid of cell values. Reads off the grid give none and
 * writes there do nothing, so the scans below can step past an edge without testing for it.
 * Finding groups leaves the cells alone: the search marks a separate array, and only then does the
 * cascade empty the cells, let the columns close up and search again. Coordinates count rows from
 * the bottom, while the text form starts at the top.
 */
#include "battle/board_grid.hpp"

#include <algorithm>
#include <array>

#include "battle/board_preset.hpp"

// Each pass holds one entry per group, so passes of 2 and 1 groups make 3 combos, whatever the
// groups' sizes.
int CascadeResult::combos() const {
  int n = 0;
  for (const auto& pass : passes) n += static_cast<int>(pass.size());
  return n;
}

// Negative sizes become 0. The cell count uses the clamped members, which works because width_ and
// height_ are declared before cells_.
BoardGrid::BoardGrid(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_ * height_), std::int8_t{-1}) {}

// The grid is built only once the whole text has parsed. IndexOf turns the rows over: cell (0, 4)
// reads kind 0 and cell (0, 0) reads kind 24.
std::optional<BoardGrid> BoardGrid::FromRows(std::string_view rows, std::string& error) {
  BoardPreset::Kinds kinds{};
  if (!ParseBoardRows(rows, kinds, error)) return std::nullopt;
  BoardGrid g(BoardPreset::kColumns, BoardPreset::kRows);
  for (int x = 0; x < g.width_; ++x)
    for (int y = 0; y < g.height_; ++y)
      g.Set({x, y}, kinds[static_cast<std::size_t>(BoardPreset::IndexOf(x, y))]);
  return g;
}

std::string BoardGrid::Rows() const {
  std::string out;
  for (int y = height_ - 1; y >= 0; --y) {
    if (y != height_ - 1) out += '/';
    for (int x = 0; x < width_; ++x) {
      const auto k = At({x, y});
      out += k ? PieceLetter(*k) : '.';
    }
  }
  return out;
}

// Callers compare the result directly with a kind, so an empty cell and one off the grid both
// count as no match.
std::optional<PieceKind> BoardGrid::At(GridPos p) const {
  if (!Contains(p)) return std::nullopt;
  const std::int8_t v = cells_[static_cast<std::size_t>(Index(p))];
  if (v < 0) return std::nullopt;
  return static_cast<PieceKind>(v);
}

void BoardGrid::Set(GridPos p, std::optional<PieceKind> kind) {
  if (!Contains(p)) return;
  cells_[static_cast<std::size_t>(Index(p))] = kind ? static_cast<std::int8_t>(*kind) : std::int8_t{-1};
}

// Either cell may be empty; FallDown relies on this to move a piece into a gap.
void BoardGrid::Swap(GridPos a, GridPos b) {
  if (!Contains(a) || !Contains(b)) return;
  std::swap(cells_[static_cast<std::size_t>(Index(a))], cells_[static_cast<std::size_t>(Index(b))]);
}

bool BoardGrid::Full() const {
  return std::none_of(cells_.begin(), cells_.end(), [](std::int8_t v) { return v < 0; });
}

int BoardGrid::Count(PieceKind kind) const {
  return static_cast<int>(std::count(cells_.begin(), cells_.end(), static_cast<std::int8_t>(kind)));
}

// The walk ends at the first cell that is empty, off the grid or of another kind. dir must not be
// {0, 0}, or a matching cell would be counted forever.
int BoardGrid::SameKindRun(PieceKind kind, GridPos from, GridPos dir) const {
  int count = 0;
  for (GridPos p = from + dir; At(p) == kind; p = p + dir) ++count;
  return count;
}

// What p holds is not looked at, so a kind can be tried there before it is placed. With two of the
// kind above and none below, 2 + 0 + 1 = 3 makes a line.
bool BoardGrid::InLine(GridPos p, PieceKind kind) const {
  if (!Contains(p)) return false;
  const int vertical = SameKindRun(kind, p, {0, 1}) + SameKindRun(kind, p, {0, -1}) + 1;
  const int horizontal = SameKindRun(kind, p, {1, 0}) + SameKindRun(kind, p, {-1, 0}) + 1;
  return vertical > 2 || horizontal > 2;
}

bool BoardGrid::InLine(GridPos p) const {
  const auto k = At(p);
  return k && InLine(p, *k);
}

bool BoardGrid::HasLine() const {
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y)
      if (InLine({x, y})) return true;
  return false;
}

// Depth first, marking before visiting the neighbours, so that every piece is taken once.
void BoardGrid::Take(GridPos p, PieceKind kind, std::vector<std::uint8_t>& taken, MatchGroup& group) const {
  if (!Contains(p) || At(p) != kind) return;
  std::uint8_t& mark = taken[static_cast<std::size_t>(Index(p))];
  // A piece of the kind that lies in no line ends the search here, so it neither joins the group
  // nor links two lines through itself.
  if (mark || !InLine(p)) return;
  mark = 1;
  group.cells.push_back(p);
  for (const GridPos d : kDirections) Take(p + d, kind, taken, group);
}

MatchGroup BoardGrid::GroupAt(GridPos p, PieceKind kind) const {
  MatchGroup group{kind, {}};
  std::vector<std::uint8_t> taken(cells_.size(), 0);
  Take(p, kind, taken, group);
  return group;
}

// taken is shared by all searches of the scan, so a later cell of a group already found starts no
// second one. Touching lines of one kind merge: two full rows of three reds, one above the other,
// give one group of six.
std::vector<MatchGroup> BoardGrid::MatchGroups() const {
  std::vector<MatchGroup> groups;
  std::vector<std::uint8_t> taken(cells_.size(), 0);
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) {
      const GridPos p{x, y};
      const auto k = At(p);
      if (!k || taken[static_cast<std::size_t>(Index(p))] || !InLine(p)) continue;
      MatchGroup group{*k, {}};
      Take(p, *k, taken, group);
      groups.push_back(std::move(group));
    }
  return groups;
}

void BoardGrid::Remove(const std::vector<MatchGroup>& groups) {
  for (const MatchGroup& g : groups)
    for (const GridPos p : g.cells) Set(p, std::nullopt);
}

std::optional<GridPos> BoardGrid::PieceAbove(GridPos p) const {
  for (GridPos up{p.x, p.y + 1}; Contains(up); ++up.y)
    if (At(up)) return up;
  return std::nullopt;
}

// Working upward keeps the pieces' order. With pieces in rows 0 and 3 only, row 1 takes the one
// from row 3, then row 2 finds nothing above and the column is done.
std::vector<PieceFall> BoardGrid::FallDown() {
  std::vector<PieceFall> falls;
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) {
      const GridPos p{x, y};
      if (At(p)) continue;
      const auto from = PieceAbove(p);
      if (!from) break;  // nothing above: the rest of the column stays empty
      Swap(p, *from);
      falls.push_back({*from, p});
    }
  return falls;
}

// Ends because each pass removes at least three pieces and adds none. The recorded cells are
// positions before that pass's falls.
CascadeResult BoardGrid::Cascade() {
  CascadeResult result;
  for (;;) {
    auto groups = MatchGroups();
    if (groups.empty()) break;
    Remove(groups);
    FallDown();
    result.passes.push_back(std::move(groups));
  }
  return result;
}

int BoardGrid::CascadeCombos() const {
  BoardGrid copy = *this;
  return copy.Cascade().combos();
}

// Seven reds and five blues allow 7 / 3 + 5 / 3 = 2 + 1 = 3 groups. Empty cells are skipped.
int BoardGrid::ComboLimit() const {
  std::array<int, kPieceKindCount> counts{};
  for (const std::int8_t v : cells_)
    if (v >= 0 && v < kPieceKindCount) ++counts[static_cast<std::size_t>(static_cast<unsigned char>(v))];
  int limit = 0;
  for (const int c : counts) limit += c / 3;
  return limit;
}
