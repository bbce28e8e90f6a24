/*
 * Copies the pointers gathered in PlayLayout into the fields of the battle's components, so that
 * they can call one another directly once the scene runs. Fighter data is reached through the one
 * StageManager, handed to the bars, messages, effects, animations and name labels. Button presses
 * go to the HpBarManager, and two settings stay bound to the GameManager. Nothing is created here
 * but a few helper components added to existing objects, so the layout has to be built first.
 */
#include "scenes/play_wiring.hpp"

#include <utility>

#include "art/asset_names.hpp"
#include "battle/battle_context.hpp"
#include "battle/battle_recorder.hpp"
#include "battle/board.hpp"
#include "battle/effect_manager.hpp"
#include "battle/fighter_name_label.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/piece.hpp"
#include "battle/play_anim_controller.hpp"
#include "battle/route_demo.hpp"
#include "battle/route_hint.hpp"
#include "battle/stage_manager.hpp"
#include "battle/ui_manager.hpp"
#include "flow/board_link.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/setting_binding.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "scenes/play_layout.hpp"

namespace scenes {

// Meant to run once per scene: a second call would add the button listeners and the helper
// components again. The layout's pointers are used without null checks, and both choice buttons
// must carry a Button. The listeners and bindings capture the pointers by value, because they run
// after this call, when the caller's layout is gone.
void WirePlayScene(eng::Scene& scene, const PlayLayout& l) {
  eng::AssetLibrary& lib = scene.engine().assets();

  l.stage->bgmAudioSource = l.bgm;
  l.stage->bgmClips = {lib.GetClip(asset_names::BattleMusic(1)), lib.GetClip(asset_names::BattleMusic(2)),
                       lib.GetClip(asset_names::BattleMusic(3))};
  l.stage->enemyImage = l.enemyImage;
  l.stage->enemyAtackParticles = l.fxEnemyAtack;
  l.stage->recordAtackParticle = l.fxRecord;
  l.stage->myAtackSE = lib.GetClip(asset_names::kSeMyAttack);
  l.stage->myAtackParticle = l.fxMyAtack;

  l.hp->stageManager = l.stage;
  l.hp->uIManager = l.ui;
  l.hp->animator = l.anim;
  l.hp->enemyHpText = l.enemyHpText;
  l.hp->myHpText = l.myHpText;
  // The bars get each choice button twice: its Image here and the whole object below.
  l.hp->atackButton = l.atackButton->GetComponent<eng::Image>();
  l.hp->healButton = l.healButton->GetComponent<eng::Image>();
  l.hp->_atackButton = l.atackButton;
  l.hp->_healButton = l.healButton;
  l.atackButton->GetComponent<eng::Button>()->AddListener([hp = l.hp] { hp->AtackButtonDown(); });
  l.healButton->GetComponent<eng::Button>()->AddListener([hp = l.hp] { hp->HealButtonDown(); });

  l.ui->statusText = l.statusText;
  l.ui->actionText = l.actionText;
  l.ui->stageManager = l.stage;

  l.effects->stageManager = l.stage;
  l.effects->seAudioSource = l.se;
  l.effects->exchangeSE = lib.GetClip(asset_names::kSeSwap);
  l.effects->comboSE = lib.GetClip(asset_names::kSeCombo);

  l.pac->uIManager = l.ui;
  l.pac->stageManager = l.stage;
  l.pac->effectManager = l.effects;
  l.pac->animator = l.anim;
  l.pac->iAppearedParticle = l.fxMeAppear;
  l.pac->enemyAppearedParticle = l.fxEnemyAppear;
  l.pac->killedParticle = l.fxKilled;
  l.pac->deadParticle = l.fxDead;
  l.pac->myHealParticle = l.fxMyHeal;
  l.pac->enemyHealParticle = l.fxEnemyHeal;
  l.pac->seAudioSource = l.se;
  l.pac->startSEs[0] = lib.GetClip(asset_names::kSeStart);
  l.pac->appearanceSE = lib.GetClip(asset_names::kSeAppear);
  l.pac->killedSE = lib.GetClip(asset_names::kSeKilled);
  l.pac->deadSE = lib.GetClip(asset_names::kSeDead);

  // Read once as the scene is built: no binding follows this setting, unlike the move time and tap
  // moves below.
  l.board->pieceTemplate = PieceTemplate(scene.engine().settings().Get(eng::setting_keys::kPieceSymbols));
  l.recorder->gameManager = l.gm;
  l.recorder->board = l.board;
  l.recorder->hpBarManager = l.hp;
  // The flag is only read, not cleared, whereas the pending route below is taken out of the
  // context.
  l.recorder->practice = scene.engine().Context<BattleContext>().practiceNext;
  // A board opened from a link shows the link's route before the first move.
  if (auto route = std::exchange(scene.engine().Context<BattleContext>().pendingDemo, std::nullopt)) {
    // The exchange has already emptied pendingDemo, so building the scene again does not replay
    // the same route.
    auto* demo = l.recorder->gameObject()->AddComponent<RouteDemo>();
    demo->gameManager = l.gm;
    demo->board = l.board;
    // The text has to be made before the next line moves the route away.
    l.recorder->demoRoute = board_link::RouteText(*route);
    demo->route = std::move(*route);
  }
  l.board->animManager = l.tweens;
  l.board->hpBarManager = l.hp;
  l.board->effectManager = l.effects;
  l.board->filterImage = l.filter;
  l.board->comboText = l.comboText;

  l.gm->board = l.board;
  l.gm->playAnimController = l.pac;
  l.gm->hpBarManager = l.hp;
  l.gm->animator = l.anim;
  l.gm->timeSlider = l.timeSlider;
  // The player's seconds for a move (いどう時間: the countdown and the slider's full length) and
  // moves by taps, as the battle starts; a change made during the battle holds from the next move.
  eng::Settings* settings = &scene.engine().settings();
  auto* moveSeconds = l.gm->gameObject()->AddComponent<eng::SettingBinding>();
  moveSeconds->key = std::string(eng::setting_keys::kMoveSeconds.name);
  // During PieceMove only the full length changes. If 8 seconds becomes 10 with 3 left,
  // countdownReset and maxValue become 10 while countdown stays 3; in any other state countdown
  // and the slider's value become 10 too.
  moveSeconds->show = [gm = l.gm, slider = l.timeSlider, settings] {
    const float seconds = static_cast<float>(settings->Get(eng::setting_keys::kMoveSeconds));
    gm->countdownReset = seconds;
    slider->maxValue = seconds;
    if (gm->currentState == GameState::PieceMove) return;
    gm->countdown = seconds;
    slider->value = seconds;
  };
  auto* tapMove = l.gm->gameObject()->AddComponent<eng::SettingBinding>();
  tapMove->key = std::string(eng::setting_keys::kTapMove.name);
  tapMove->show = [gm = l.gm, settings] { gm->tapMove = settings->Get(eng::setting_keys::kTapMove); };
  // The same filter object was given to the board above, so a change made through either shows in
  // both.
  l.gm->filterImage = l.filter;
  l.gm->atackButton = l.atackButton;
  l.gm->healButton = l.healButton;

  auto* enemyNameLabel = l.enemyInfo->AddComponent<FighterNameLabel>();
  enemyNameLabel->stageManager = l.stage;
  enemyNameLabel->label = l.enemyName;
  auto* myNameLabel = l.myInfo->AddComponent<FighterNameLabel>();
  myNameLabel->stageManager = l.stage;
  myNameLabel->label = l.myName;
  // Only the player's label sets its side; the enemy's relies on the field's default.
  myNameLabel->fighter = FighterNameLabel::Fighter::player;
}

}  // namespace scenes
