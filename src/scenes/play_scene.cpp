#include "scenes/play_scene.hpp"

#include "scenes/battle_feedback.hpp"
#include "scenes/play_animations.hpp"
#include "scenes/play_layout.hpp"
#include "scenes/play_wiring.hpp"
#include "scenes/route_hint_layer.hpp"
#include "scenes/tutorial_layer.hpp"

namespace scenes {

void BuildPlayScene(eng::Scene& scene) {
  const PlayLayout l = BuildPlayLayout(scene);
  WirePlayScene(scene, l);
  BuildPlayAnimations(*l.anim, l);
  const BattleTutorial* tutorial = AddTutorial(scene, l.gm, l.board);
  AddRouteHint(scene, l.gm, l.board, tutorial);
  AddBattleFeedback(scene, {l.hp, l.board, l.timeSlider, l.enemyStage, l.playerStage, l.boardObj,
                            {l.atackButton, l.healButton}});
}

}  // namespace scenes
