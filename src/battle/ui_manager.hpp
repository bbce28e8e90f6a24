/*
 * Gives the battle separate calls for the events to announce, with amounts or text passed as
 * arguments. The labels and the stage manager are plain pointers, null until set, and the class
 * declares no destructor that would free them.
 */
#pragma once
// The battle's running commentary in one text label, the action line.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/ui_fwd.hpp"

// Enough for the pointer below; code that reads through it needs the full header.
class StageManager;

class UIManager : public eng::Component {
 public:
  eng::TextLabel* statusText = nullptr;
  eng::TextLabel* actionText = nullptr;
  std::string damageStr;
  float textInterval = 0.5f;
  StageManager* stageManager = nullptr;

  void EnemyApparance();
  void MyAppearance();
  void ClearActionTextSoon();
  void KilledEnemy();
  void ImDead();
  void UpdateComboText(int comboCounter);
  void MyAtackingText(int atack);
  void MyHealingText(int heal);
  void EnemyAtackingText(int atack);
  void EnemyHealingText(int heal);
  void UpdateActionText(const std::string& str);
  void SetActionText(const std::string& text);
  void SetStatus(const std::string& status);
  eng::Task ClearActionText(float sec);

 protected:
  void Start() override;

 private:
  eng::Task AfterMyAtacking();
  eng::Task AfterEnemyAtacking();
  void Write(const std::string& text);
};
