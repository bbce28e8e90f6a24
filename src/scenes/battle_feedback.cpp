/*
 * Creates the battle's effect objects under one "Feedback" root and wires them to the parts passed
 * in refs.
 */
#include "scenes/battle_feedback.hpp"

#include "battle/board.hpp"
#include "battle/countdown_look.hpp"
#include "battle/hit_feedback.hpp"
#include "battle/pop_layer.hpp"
#include "flow/press_look.hpp"
#include "platform/engine/engine.hpp"

namespace scenes {

void AddBattleFeedback(eng::Scene& scene, const BattleFeedbackRefs& refs) {
  eng::SceneObject* root = scene.CreateObject("Feedback");
  auto* layer = scene.CreateObject("Pops", root)->AddComponent<PopLayer>();
  auto* hits = root->AddComponent<HitFeedback>();
  hits->hpBarManager = refs.hp;
  hits->board = refs.board;
  hits->layer = layer;
  hits->enemy = refs.enemy;
  hits->player = refs.player;
  hits->boardShake = refs.boardObject;
  hits->keepUnder = refs.popsKeepUnder;
  // This assignment takes the place of a handler set on the board earlier. Without a board the
  // effects are still built, but no group removal reaches them.
  if (refs.board) refs.board->onGroupRemoved = [hits](const MatchGroup& g) { hits->OnGroupRemoved(g); };

  auto* countdown = scene.CreateObject("CountdownLook", root)->AddComponent<CountdownLook>();
  countdown->slider = refs.timeSlider;

  // Entries are used unchecked, so refs.buttons must hold no null.
  for (eng::SceneObject* b : refs.buttons) b->AddComponent<PressLook>();
}

}  // namespace scenes
