/*
 * Ties the named cues of the battle's animator to sounds, particles, messages and vibration. Awake
 * registers one handler for each cue, and from then on the animator decides when each runs. Sounds
 * and particles go through two helpers that skip a missing source or effect, while the managers
 * are used unchecked and must be set before the first cue. The opening's timer stands apart: it
 * waits for a fixed time and listens to no cue.
 */
#include "battle/play_anim_controller.hpp"

#include <utility>

#include "battle/battle_anim_names.hpp"
#include "battle/effect_manager.hpp"
#include "battle/stage_manager.hpp"
#include "battle/ui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"

void PlayAnimController::Awake() {
  // Without an animator no cue is registered, so the handlers below stay idle; StartInitAnim still
  // works.
  if (!animator) return;
  const std::pair<const char*, void (PlayAnimController::*)()> cues[] = {
      {battle_anim::kStartingSEDown, &PlayAnimController::StartingSEDown},
      {battle_anim::kEnemyAppeared, &PlayAnimController::EnemyAppeared},
      {battle_anim::kIAppeared, &PlayAnimController::IAppeared},
      {battle_anim::kInitAnimFinished, &PlayAnimController::InitAnimFinished},
      {battle_anim::kMyAtackEffect, &PlayAnimController::MyAtackEffect},
      {battle_anim::kEnemyAtackEffect, &PlayAnimController::EnemyAtackEffect},
      {battle_anim::kMyHealEffect, &PlayAnimController::MyHealEffect},
      {battle_anim::kEnemyHealEffect, &PlayAnimController::EnemyHealEffect},
      {battle_anim::kEndMyAtack, &PlayAnimController::EndMyAtack},
      {battle_anim::kEndEnemyAtack, &PlayAnimController::EndEnemyAtack},
      {battle_anim::kEndMyHeal, &PlayAnimController::EndMyHeal},
      {battle_anim::kEndEnemyHeal, &PlayAnimController::EndEnemyHeal},
      {battle_anim::kKilledEnemy, &PlayAnimController::KilledEnemy},
      {battle_anim::kImDead, &PlayAnimController::ImDead},
  };
  // No structured binding here: clang 14 (the browser build) cannot capture one in a lambda.
  for (const auto& cue : cues) {
    // The lambda keeps its own copy of the method pointer, since the cue table is gone once Awake
    // returns.
    const auto fn = cue.second;
    animator->OnCue(cue.first, [this, fn] { (this->*fn)(); });
  }
}

// The callback is taken by value so that the coroutine still owns it after the wait; a reference
// could outlive its target. It must not be empty, as it is called unchecked.
eng::Task PlayAnimController::StartInitAnim(std::function<void()> endCallBack) {
  co_await eng::Seconds(3.5);
  endCallBack();
}

namespace {
// A hit is felt on a phone that can vibrate (when the player's setting allows).
constexpr int kHitVibrationMs = 40;
}  // namespace

void PlayAnimController::OneShot(const eng::ClipRef& clip) {
  if (seAudioSource) seAudioSource->PlayOneShot(clip);
}

void PlayAnimController::PlayEffect(eng::ParticleEffect* effect) {
  if (effect) effect->Play();
}

void PlayAnimController::StartingSEDown() {
  // Only the first of the clips is played; front() on an empty list would be undefined.
  if (!startSEs.empty()) OneShot(startSEs.front());
}

void PlayAnimController::EnemyAppeared() {
  OneShot(appearanceSE);
  uIManager->EnemyApparance();
  PlayEffect(enemyAppearedParticle);
}

void PlayAnimController::IAppeared() {
  OneShot(appearanceSE);
  uIManager->MyAppearance();
  PlayEffect(iAppearedParticle);
}

// The music waits for this cue, not for the 3.5 seconds of StartInitAnim.
void PlayAnimController::InitAnimFinished() {
  effectManager->BgmStarter();
  uIManager->ClearActionTextSoon();
}

void PlayAnimController::MyAtackEffect() {
  PlayEffect(stageManager->myAtackParticle);
  OneShot(stageManager->myAtackSE);
  engine().Vibrate(kHitVibrationMs);
}

void PlayAnimController::EnemyAtackEffect() {
  PlayEffect(stageManager->EnemyAtackParticle());
  OneShot(stageManager->EnemyAtackSound());
  // Twice 40, so 80 ms.
  engine().Vibrate(kHitVibrationMs * 2);  // the player is hit: felt harder
}

// The heals sound like the attacks; only their particles differ.
void PlayAnimController::MyHealEffect() {
  PlayEffect(myHealParticle);
  OneShot(stageManager->myAtackSE);
}

void PlayAnimController::EnemyHealEffect() {
  PlayEffect(enemyHealParticle);
  OneShot(stageManager->EnemyAtackSound());
}

// Each of these four lowers only its own flag, leaving the other exchanges as they are. The
// animator needs no check, because they are reached only through cues registered on it.
void PlayAnimController::EndMyAtack() { animator->SetBool(battle_anim::kIsMyAtack, false); }
void PlayAnimController::EndEnemyAtack() { animator->SetBool(battle_anim::kIsEnemyAtack, false); }
void PlayAnimController::EndMyHeal() { animator->SetBool(battle_anim::kIsMyHeal, false); }
void PlayAnimController::EndEnemyHeal() { animator->SetBool(battle_anim::kIsEnemyHeal, false); }

void PlayAnimController::KilledEnemy() {
  OneShot(killedSE);
  uIManager->KilledEnemy();
  PlayEffect(killedParticle);
}

void PlayAnimController::ImDead() {
  OneShot(deadSE);
  uIManager->ImDead();
  PlayEffect(deadParticle);
}
