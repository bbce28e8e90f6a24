#pragma once
// The battle's weight and clarity on top of its scene: the floating amounts and combo bursts, the
// shakes of heavy blows, and the countdown's look. Added after every other object of the scene, so
// that it is drawn over them and the scene's own objects keep their order.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/ui/ui_fwd.hpp"

class Board;
class HpBarManager;

namespace scenes {

struct BattleFeedbackRefs {
  HpBarManager* hp = nullptr;
  Board* board = nullptr;
  eng::Slider* timeSlider = nullptr;
  eng::SceneObject* enemy = nullptr;   // the enemy's group
  eng::SceneObject* player = nullptr;  // the player's group
  eng::SceneObject* boardObject = nullptr;
  std::vector<eng::SceneObject*> buttons;  // the choice buttons: they look pressed while pressed
  // What the fighters' amounts stay under while it shows (the first battle's lesson).
  std::function<std::optional<eng::Rect>()> popsKeepUnder;
};

void AddBattleFeedback(eng::Scene& scene, const BattleFeedbackRefs& refs);

}  // namespace scenes
