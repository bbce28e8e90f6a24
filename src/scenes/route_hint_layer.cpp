#include "scenes/route_hint_layer.hpp"

#include <utility>

#include "battle/battle_context.hpp"
#include "battle/route_hint.hpp"
#include "battle/route_hint_view.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/settings.hpp"

namespace scenes {

void AddRouteHint(eng::Scene& s, GameManager* gameManager, Board* board, const BattleTutorial* tutorial) {
  // Read when the battle is built, as its other settings are. Without the hint the battle is
  // built exactly as it always was.
  BattleContext& context = s.engine().Context<BattleContext>();
  const bool practice = std::exchange(context.practiceNext, false);
  const eng::Settings& settings = s.engine().settings();
  if (!practice && !settings.Get(eng::setting_keys::kHint)) return;
  eng::SceneObject* o = s.CreateObject(kRouteHintObject);
  auto* view = o->AddComponent<RouteHintView>();
  auto* hint = o->AddComponent<RouteHint>();
  hint->gameManager = gameManager;
  hint->board = board;
  hint->view = view;
  hint->tutorial = tutorial;
  hint->work = context.hintWork;
  hint->maxMoves = settings.Get(eng::setting_keys::kHintLength);
}

}  // namespace scenes
