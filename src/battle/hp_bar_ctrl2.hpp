#pragma once
// A second, simpler hit-point controller for practice battles: its own hit points for both
// sides, two bars and numbers that move toward their targets, an enemy that acts by a fixed
// table per character, and a heal button paid for by a rewarded ad.
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/services/ads.hpp"
#include "platform/ui/ui_fwd.hpp"

class HpBarCtrl2 : public eng::Component {
 public:
  eng::Slider* _slider = nullptr;
  eng::Slider* _mySlider = nullptr;
  eng::TextLabel* HPText = nullptr;
  eng::TextLabel* MyHPText = nullptr;
  int EnemyHP = 0;
  int MyHP = 0;
  int _EnemyHP = 0;
  int _MyHP = 0;
  bool atacking = false;
  bool atacked = false;
  eng::AudioSource* audioSource = nullptr;
  eng::ClipRef MyAtacksound;
  eng::ParticleEffect* myAtackParticle = nullptr;
  eng::SceneObject* healButton = nullptr;
  int characterNumber = 0;
  int diceAD = 1;

  void myAtack(int damage);
  void enemyAtack();
  void HealButtonDown();
  void HandleShowResult(eng::ShowResult result);
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void RewardedAdSkippedHandler(const std::string& network, const std::string& location);
  eng::Task waitForAds();
  eng::Task stopParticle();

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayerDamage(int d);
  void EnemyHeal();
  void Heal();

  eng::RewardedAdSubscriptions rewardedSubs_;
};
