#pragma once
// The geometry that the battle board and the title board share: cell centres, where the board and
// its two companions (filter or buttons, combo text or title) stand, and spawn rows above the board.
#include <algorithm>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"

namespace board_geometry {

// The centre of cell (x, y): (x * w + h, (y + 1.5) * w + h) with h = w / 2 in whole pixels, so an
// odd cell size puts centres half a pixel left of and below the middle.
inline eng::Vec3 CellCentre(eng::Vec2 boardPos, int pieceWidth) {
  const float w = static_cast<float>(pieceWidth);
  // The half cell in whole pixels, as the board has always placed its pieces.
  const float h = static_cast<float>(pieceWidth / 2);  // NOLINT(bugprone-integer-division)
  return eng::Vec3{boardPos.x * w + h, (boardPos.y + 1.5f) * w + h, 0};
}

// Moves the board to the height of its middle row (row 2), atMiddle there too, and aboveTop one cell
// above the centre of the top row (row 4), all at the board's own x and depth.
inline void PlaceBoard(eng::SceneObject* board, int pieceWidth, eng::SceneObject* atMiddle, eng::SceneObject* aboveTop) {
  const eng::Vec3 p = board->position();
  const float middle = CellCentre(eng::Vec2{0, 2}, pieceWidth).y;
  board->SetPosition(eng::Vec3{p.x, middle, p.z});
  if (atMiddle) atMiddle->SetPosition(eng::Vec3{p.x, middle, p.z});
  if (aboveTop)
    aboveTop->SetPosition(
        eng::Vec3{p.x, CellCentre(eng::Vec2{0, 4}, pieceWidth).y + static_cast<float>(pieceWidth), p.z});
}

// Where a new piece for this cell spawns in the current fill: the column's row just above the
// board, raised one row for every piece of the column already spawned; the spawn is recorded.
inline eng::Vec2 NextSpawn(eng::Vec2 position, int height, std::vector<eng::Vec2>& used) {
  eng::Vec2 spawn{position.x, static_cast<float>(height)};
  while (std::find(used.begin(), used.end(), spawn) != used.end()) spawn.y += 1;
  used.push_back(spawn);
  return spawn;
}

}  // namespace board_geometry
