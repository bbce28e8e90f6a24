#include "scenes/play_scene.hpp"

#include <initializer_list>

#include "battle/battle_tutorial.hpp"
#include "battle/board_cursor.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/play_anim_controller.hpp"
#include "battle/ui_manager.hpp"
#include "names/scene_names.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/services/settings.hpp"
#include "scenes/battle_feedback.hpp"
#include "scenes/pause_panel.hpp"
#include "scenes/play_animations.hpp"
#include "scenes/play_layout.hpp"
#include "scenes/play_wiring.hpp"
#include "scenes/route_hint_layer.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/tutorial_layer.hpp"

namespace scenes {

void BuildPlayScene(eng::Scene& scene) {
  const PlayLayout l = BuildPlayLayout(scene);
  WirePlayScene(scene, l);
  const bool reduceMotion = scene.engine().settings().Get(eng::setting_keys::kReduceMotion);
  BuildPlayAnimations(*l.anim, l, reduceMotion);
  // The player's pace (バトルのはやさ) for the opening, the exchanges, the messages and their
  // animations; the move's countdown and the board's cascade keep game time.
  for (eng::Component* c : std::initializer_list<eng::Component*>{l.gm, l.pac, l.hp, l.ui, l.anim})
    c->SetPace(scene.engine().settings().battlePace());
  const BattleTutorial* tutorial = AddTutorial(scene, l.gm, l.board);
  AddRouteHint(scene, l.gm, l.board, tutorial);
  // Less motion: the fighters' effects burst with half their particles, flying less far.
  if (reduceMotion)
    for (eng::SceneObject* o : scene.AllObjects())
      if (auto* fx = o->GetComponent<eng::ParticleEffect>()) fx->intensity = 0.5f;
  // The lesson's line lies over the enemy's head on a short screen: the amounts rise below it.
  auto underLesson = [tutorial]() -> std::optional<eng::Rect> {
    if (!tutorial) return std::nullopt;
    const auto shown = tutorial->Shown();
    return shown ? std::optional<eng::Rect>(shown->rect) : std::nullopt;
  };
  AddBattleFeedback(scene, {l.hp,
                            l.board,
                            l.timeSlider,
                            l.enemyStage,
                            l.playerStage,
                            l.boardObj,
                            {l.atackButton, l.healButton},
                            underLesson});
  // Keys and pads: the cursor over the board (under the pause panel), the ring over everything.
  auto* cursor = scene.CreateObject("BoardCursor")->AddComponent<BoardCursor>();
  cursor->gm = l.gm;
  cursor->board = l.board;
  // Under the enemy's bar at the left, clear of the board, the choice buttons and the banner.
  AddPausePanel(scene, {80, 1696 + kit::FrameOf(scene).up}, scene_names::kQuest);
  cursor->ring = kit::AddFocusRing(scene, true);
}

}  // namespace scenes
