#pragma once
// Draws a route over the board: first a finger that traces it from the start cell at a pace a
// player can follow, the line growing behind it; then the line alone, a dot on the start, a mark on
// every turn and an arrowhead at the end, light enough that the pieces show through. Drawn by
// code; the object it sits on stays out of the way of the battle's own objects.
#include <vector>

#include "battle/board_grid.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace eng {
class Renderer;
}

class RouteHintView : public eng::Component {
 public:
  // The finger's pace, and how long it rests on the start before it moves and on the end after.
  static constexpr float kCellsPerSecond = 5;
  static constexpr float kRestSeconds = 0.3f;

  eng::Color color{1, 1, 1, 0.7f};
  // In screen pixels, for a cell size of 180 (the battle's): scaled with cellSize.
  float cellSize = 180;
  // The finger traces the route again and again (a lesson) instead of once.
  bool repeat = false;

  // The start cell and every cell entered, by board position and where their centres are drawn;
  // the finger starts from the beginning.
  void Show(std::vector<GridPos> cells, std::vector<eng::Vec2> centres);
  void Hide();
  bool shown() const { return !cells_.empty(); }
  const std::vector<GridPos>& cells() const { return cells_; }
  // The finger is on its way (it is drawn, the line is not whole yet).
  bool tracing() const;
  // Where the finger is, along the route in cells from the start.
  float traced() const;

  bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext& ctx) override;

 protected:
  void Update() override;

 private:
  float TraceSeconds() const;
  eng::Vec2 PointAt(float along) const;

  std::vector<GridPos> cells_;
  std::vector<eng::Vec2> centres_;
  float clock_ = 0;
};

// A hand with its index finger on `tip`, the hand below it, drawn by code (k scales it from a
// cell of 180 pixels).
void DrawFinger(eng::Renderer& r, eng::Vec2 tip, float k, float opacity);
