#include "scenes/play_scene.hpp"

#include <string>

#include "battle/piece.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/battle_feedback.hpp"
#include "scenes/play_animations.hpp"
#include "scenes/play_layout.hpp"
#include "scenes/play_wiring.hpp"
#include "scenes/route_hint_layer.hpp"

namespace scenes {

void BuildPlayScene(eng::Scene& scene) {
  const PlayLayout l = BuildPlayLayout(scene);
  WirePlayScene(scene, l);
  BuildPlayAnimations(*l.anim, l);
  AddRouteHint(scene, l.gm, l.board);
  AddBattleFeedback(scene, {l.hp, l.board, l.timeSlider, l.enemyStage, l.playerStage, l.boardObj,
                            {l.atackButton, l.healButton}});
}

std::vector<std::string> PlaySceneAssets() {
  std::vector<std::string> names = {"bg_battle",      "piece",          "piece_glow",   "player",
                                    "icon_attack",    "icon_heal",      "particle_dot", "particle_star",
                                    "particle_spark", "particle_heart", "se_swap",      "se_combo",
                                    "se_start",       "se_appear",      "se_killed",    "se_dead",
                                    "se_my_attack",   "bgm_1",          "bgm_2",        "bgm_3"};
  for (int n = 1; n <= 5; ++n) {
    names.push_back("enemy_" + std::to_string(n));
    names.push_back("se_enemy_attack_" + std::to_string(n));
  }
  for (int k = 0; k < kPieceKindCount; ++k) names.push_back(PieceSymbolSpriteName(static_cast<PieceKind>(k)));
  return names;
}

std::vector<std::string> OnlyChosenEnemy(std::vector<std::string> names) {
  // Each enemy's picture and attack sound carry its character number.
  const std::string own = std::to_string(QuestManager::characterNumber);
  std::vector<std::string> kept;
  for (std::string& n : names) {
    const bool enemy = n.rfind("enemy_", 0) == 0 || n.rfind("se_enemy_attack_", 0) == 0;
    if (!enemy || n.substr(n.rfind('_') + 1) == own) kept.push_back(std::move(n));
  }
  return kept;
}

std::vector<std::string> PlaySceneStartAssets() { return OnlyChosenEnemy(PlaySceneAssets()); }

}  // namespace scenes
