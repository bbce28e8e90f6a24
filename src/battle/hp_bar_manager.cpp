#include "battle/hp_bar_manager.hpp"

#include <algorithm>
#include <string>

#include "battle/battle_anim_names.hpp"
#include "battle/stage_manager.hpp"
#include "battle/ui_manager.hpp"
#include "names/object_names.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"

namespace {

// One frame of a bar: down 2 (not below 0) or up 1 towards the target; the flag clears on arrival.
// A fall of 2 may pass an odd target by one; the next frame comes back up onto it.
void StepBar(int& shown, int target, bool& moving) {
  if (!moving) return;
  if (shown > target && shown > 0)
    shown = std::max(0, shown - 2);
  else if (shown < target)
    shown += 1;
  else if (shown == target)
    moving = false;
}

eng::Slider* SliderNamed(eng::Scene& scene, const char* name) {
  eng::SceneObject* o = scene.Find(name);
  return o ? o->GetComponent<eng::Slider>() : nullptr;
}

}  // namespace

void HpBarManager::Start() {
  atackText = atackButton ? atackButton->gameObject()->GetComponentInChildren<eng::TextLabel>() : nullptr;
  healText = healButton ? healButton->gameObject()->GetComponentInChildren<eng::TextLabel>() : nullptr;
  if (atackText) atackColor = atackText->style.color;
  if (healText) healColorHalf = healText->style.color;
  if (_atackButton) _atackButton->SetActive(false);
  if (_healButton) _healButton->SetActive(false);
  InitHp();
}

void HpBarManager::InitHp() {
  mySlider = SliderNamed(scene(), object_names::kMyHPSlider);
  enemySlider = SliderNamed(scene(), object_names::kEnemyHPSlider);
  enemyHP = stageManager->Hp();
  if (enemySlider) {
    enemySlider->value = static_cast<float>(enemyHP);
    enemySlider->maxValue = static_cast<float>(enemyHP);
  }
  myHP = stageManager->MyHp();
  if (mySlider) {
    mySlider->value = static_cast<float>(myHP);
    mySlider->maxValue = static_cast<float>(myHP);
  }
  _myHP = myHPFastGet = maxMyHP = myHP;
  _enemyHP = enemyHPFastGet = maxEnemyHP = enemyHP;
  myDefaultPower = stageManager->MyAtack();
}

void HpBarManager::Update() {
  barSteps_ += pace();
  const int steps = static_cast<int>(barSteps_);
  barSteps_ -= steps;
  for (int i = 0; i < steps; ++i) StepBar(myHP, _myHP, IsEnemyAtack);
  if (mySlider) mySlider->value = static_cast<float>(myHP);
  if (myHpText) myHpText->text = "HP " + std::to_string(myHP);

  for (int i = 0; i < steps; ++i) StepBar(enemyHP, _enemyHP, amIAtack);
  if (enemySlider) enemySlider->value = static_cast<float>(enemyHP);
  if (enemyHpText) enemyHpText->text = "HP " + std::to_string(enemyHP);

  // Shortcuts for trying out exchanges; they act whatever the battle is doing.
  if (input().GetKeyDown(eng::Key::Right)) StartSequence(EnemyAtack());
  if (input().GetKeyDown(eng::Key::Left)) {
    comboCount = 4;
    StartSequence(MyAtack());
  }
}

void HpBarManager::AddCombo() {
  ++comboCount;
  uIManager->UpdateComboText(comboCount);
}

eng::Task HpBarManager::MyAtack() {
  comboDamage = myDefaultPower * comboCount;
  if (myAtackType == AtackType::heal) {
    // Not capped: a heal at full HP goes above the maximum, and one above it changes nothing.
    // Every new settled value builds on the previous settled one, never on the bar that may still
    // be moving, so that each announced amount is applied exactly once.
    if (_myHP <= maxMyHP) myHPFastGet += comboDamage;
    animator->SetBool(battle_anim::kIsMyHeal, true);
    co_await eng::Seconds(0.5);
    _myHP = myHPFastGet;
    IsEnemyAtack = true;
    uIManager->MyHealingText(comboDamage);
  } else if (myAtackType == AtackType::atack) {
    enemyHPFastGet -= comboDamage;
    animator->SetBool(battle_anim::kIsMyAtack, true);
    co_await eng::Seconds(0.5);
    _enemyHP = enemyHPFastGet;
    uIManager->MyAtackingText(comboDamage);
  }
  amIAtack = true;
  comboCount = 0;
}

eng::Task HpBarManager::EnemyAtack() {
  const int r = random().Range(0, 3);
  if (r == 2 && _enemyHP < maxEnemyHP) {
    animator->SetBool(battle_anim::kIsEnemyHeal, true);
    enemyHPFastGet += stageManager->Heal();
    co_await eng::Seconds(1.0);
    amIAtack = true;
    _enemyHP = enemyHPFastGet;
    uIManager->EnemyHealingText(stageManager->Heal());
  } else {
    myHPFastGet -= stageManager->Atack();
    animator->SetBool(battle_anim::kIsEnemyAtack, true);
    co_await eng::Seconds(1.0);
    _myHP = myHPFastGet;
    uIManager->EnemyAtackingText(stageManager->Atack());
  }
  IsEnemyAtack = true;
  myAtackType = AtackType::atack;
}

void HpBarManager::AtackButtonDown() {
  myAtackType = AtackType::atack;
  if (atackButton) atackButton->color = eng::Color{1, 1, 1, 1};
  if (atackText) atackText->style.color = atackColor;
  if (healButton) healButton->color = eng::Color{1, 1, 1, 0.5f};
  if (healText) healText->style.color = healColorHalf;
}

void HpBarManager::HealButtonDown() {
  myAtackType = AtackType::heal;
  if (atackButton) atackButton->color = eng::Color{1, 1, 1, 0.5f};
  if (atackText) atackText->style.color = atackColor.WithAlpha(0.5f);
  if (healButton) healButton->color = eng::Color{1, 1, 1, 1};
  if (healText) healText->style.color = healColorHalf.WithAlpha(1);
}
