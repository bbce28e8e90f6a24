/*
 * Prefers a battle board to a starting board and sends either through one row writer, which asks a
 * callback for each cell's letter.
 */
#include "scenes/board_rows.hpp"

#include <cctype>

#include "battle/board.hpp"
#include "battle/board_preset.hpp"
#include "flow/starting_board.hpp"
#include "platform/core/scene.hpp"

namespace game {

namespace {

template <class T>
T* FindIn(eng::Scene& scene) {
  // Stops at the first match, so with two boards of a kind the earlier object wins.
  for (eng::SceneObject* o : scene.AllObjects())
    if (auto* c = o->GetComponent<T>()) return c;
  return nullptr;
}

// Rows top first; cell(x, y) gives the letter of a cell counted from the bottom-left.
template <class CellFn>
std::vector<std::string> Rows(int width, int height, CellFn cell) {
  std::vector<std::string> rows;
  // Counts y down because row 0 is the bottom: height 5 gives y = 4, 3, 2, 1, 0.
  for (int y = height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += cell(x, y);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::optional<std::vector<std::string>> BoardRows(eng::Scene& scene) {
  // A board with no width yet is passed over and the search goes on.
  if (Board* b = FindIn<Board>(scene); b && b->width > 0) {
    return Rows(b->width, b->height, [&](int x, int y) {
      const auto v = b->CellAt(x, y);
      if (!v) return '.';
      const char c = PieceLetter(v->kind);
      // The unsigned cast matters: tolower is undefined for negative char values.
      return v->deleteFlag ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    });
  }
  if (StartingBoard* s = FindIn<StartingBoard>(scene); s && s->width > 0) {
    const BoardGrid grid = s->Grid();
    return Rows(s->width, s->height, [&](int x, int y) {
      const auto kind = grid.At({x, y});
      return kind ? PieceLetter(*kind) : '.';
    });
  }
  return std::nullopt;
}

}  // namespace game
