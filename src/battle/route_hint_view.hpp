#pragma once
// Draws a route over the board: a line through the centres of the cells the held piece passes, a
// dot on the start and an arrowhead at the end, light enough that the pieces show through. Drawn
// by code; the object it sits on stays out of the way of the battle's own objects.
#include <vector>

#include "battle/board_grid.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class RouteHintView : public eng::Component {
 public:
  eng::Color color{1, 1, 1, 0.7f};
  // In screen pixels, for a cell size of 180 (the battle's): scaled with cellSize.
  float cellSize = 180;

  // The start cell and every cell entered, by board position and where their centres are drawn.
  void Show(std::vector<GridPos> cells, std::vector<eng::Vec2> centres);
  void Hide();
  bool shown() const { return !cells_.empty(); }
  const std::vector<GridPos>& cells() const { return cells_; }

  bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext& ctx) override;

 private:
  std::vector<GridPos> cells_;
  std::vector<eng::Vec2> centres_;
};
