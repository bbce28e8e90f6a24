#pragma once
// Hit points of both fighters: the turn's combo count, the player's attack or heal, the enemy's
// answer, and the two bars that follow their targets frame by frame.
//
// Every HP value exists three times: displayed (bar and label, moves every frame), target (where
// the displayed value goes) and settled (known at the very start of an exchange, so that the
// battle can tell at once whether the exchange is fatal).
#include "platform/core/component.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/core/math.hpp"
#include "platform/core/sequence.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"

class StageManager;
class UIManager;

class HpBarManager : public eng::Component {
 public:
  enum class AtackType { atack = 0, atack2 = 1, heal = 2 };

  StageManager* stageManager = nullptr;
  UIManager* uIManager = nullptr;
  eng::AnimationController* animator = nullptr;
  eng::Slider* enemySlider = nullptr;
  eng::Slider* mySlider = nullptr;
  eng::TextLabel* enemyHpText = nullptr;
  eng::TextLabel* myHpText = nullptr;
  int myHP = 200;
  int _myHP = 0;
  int myHPFastGet = 0;
  int enemyHP = 200;
  int _enemyHP = 0;
  int enemyHPFastGet = 0;
  int maxEnemyHP = 0;
  int maxMyHP = 0;
  int myDefaultPower = 5;
  int comboCount = 0;
  int comboDamage = 0;
  bool amIAtack = false;      // the enemy's bar is moving
  bool IsEnemyAtack = false;  // the player's bar is moving
  eng::Image* atackButton = nullptr;
  eng::Image* healButton = nullptr;
  eng::TextLabel* atackText = nullptr;
  eng::TextLabel* healText = nullptr;
  eng::Color atackColor;
  eng::Color healColorHalf;
  eng::SceneObject* _atackButton = nullptr;
  eng::SceneObject* _healButton = nullptr;
  AtackType myAtackType = AtackType::atack;

  void AddCombo();
  eng::Task MyAtack();
  eng::Task EnemyAtack();
  [[nodiscard]] bool GetIsKilled() const { return enemyHPFastGet <= 0; }
  [[nodiscard]] bool GetIsDead() const { return myHPFastGet <= 0; }
  void AtackButtonDown();
  void HealButtonDown();

 protected:
  void Start() override;
  void Update() override;

 private:
  void InitHp();
  // The bars' steps due at the battle's pace: one a frame at ×1, one and two in turn at ×1.5.
  double barSteps_ = 0;
};
