#pragma once
// Draws the object's children inside its box (its LayoutBox where it is drawn): what moves in from
// outside (pieces falling onto a board) shows only once it is inside. `clips` chooses the
// children it holds to (none set: all of them); the others are drawn whole. Drawing only: where
// things are and what takes presses do not change.
#include <functional>

#include "platform/core/component.hpp"

namespace eng {

class ClipChildren : public Component {
 public:
  std::function<bool(const SceneObject& child)> clips;
};

}  // namespace eng
