#include "scenes/play_scene.hpp"

#include "names/scene_names.hpp"
#include "scenes/battle_feedback.hpp"
#include "scenes/pause_panel.hpp"
#include "scenes/play_animations.hpp"
#include "scenes/play_layout.hpp"
#include "scenes/play_wiring.hpp"
#include "scenes/route_hint_layer.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

void BuildPlayScene(eng::Scene& scene) {
  const PlayLayout l = BuildPlayLayout(scene);
  WirePlayScene(scene, l);
  BuildPlayAnimations(*l.anim, l);
  AddRouteHint(scene, l.gm, l.board);
  AddBattleFeedback(scene, {l.hp, l.board, l.timeSlider, l.enemyStage, l.playerStage, l.boardObj,
                            {l.atackButton, l.healButton}});
  // Under the enemy's bar at the left, clear of the board, the choice buttons and the banner.
  AddPausePanel(scene, {80, 1696 + kit::FrameOf(scene).up}, scene_names::kQuest);
}

}  // namespace scenes
