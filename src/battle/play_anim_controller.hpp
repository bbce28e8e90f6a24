#pragma once
// The opening's timer and the cues that the battle's animations call: sounds, particles, messages,
// and the reset of the exchange parameters when their animations end.
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"
#include "platform/media/media_fwd.hpp"

class UIManager;
class StageManager;
class EffectManager;

class PlayAnimController : public eng::Component {
 public:
  UIManager* uIManager = nullptr;
  StageManager* stageManager = nullptr;
  EffectManager* effectManager = nullptr;
  eng::AnimationController* animator = nullptr;
  [[nodiscard]] std::vector<RequiredRef> RequiredRefs() const override {
    return {{"uIManager", uIManager != nullptr},
            {"stageManager", stageManager != nullptr},
            {"effectManager", effectManager != nullptr},
            {"animator", animator != nullptr}};
  }
  eng::ParticleEffect* iAppearedParticle = nullptr;
  eng::ParticleEffect* enemyAppearedParticle = nullptr;
  eng::ParticleEffect* killedParticle = nullptr;
  eng::ParticleEffect* deadParticle = nullptr;
  eng::ParticleEffect* myHealParticle = nullptr;
  eng::ParticleEffect* enemyHealParticle = nullptr;
  eng::AudioSource* seAudioSource = nullptr;
  std::vector<eng::ClipRef> startSEs = std::vector<eng::ClipRef>(4);
  eng::ClipRef appearanceSE;
  eng::ClipRef killedSE;
  eng::ClipRef deadSE;

  // Calls endCallBack once, 3.5 seconds after it was started, whatever the opening does.
  eng::Task StartInitAnim(std::function<void()> endCallBack);

 protected:
  void Awake() override;

 private:
  void StartingSEDown();
  void EnemyAppeared();
  void IAppeared();
  void InitAnimFinished();
  void MyAtackEffect();
  void EnemyAtackEffect();
  void MyHealEffect();
  void EnemyHealEffect();
  void EndMyAtack();
  void EndEnemyAtack();
  void EndMyHeal();
  void EndEnemyHeal();
  void KilledEnemy();
  void ImDead();

  void OneShot(const eng::ClipRef& clip);
  static void PlayEffect(eng::ParticleEffect* effect);
};
