/*
 * Writes battle messages into one label, each replacing the last. Attack and heal messages run as
 * a timed sequence instead: skill line, pause, amount line, pause, blank. The amount line travels
 * through the shared damageStr, and the stage manager must be set and filled before a message uses
 * its names.
 */
#include "battle/ui_manager.hpp"

#include "battle/stage_manager.hpp"
#include "platform/ui/text_label.hpp"

void UIManager::Start() { Write(""); }

void UIManager::Write(const std::string& text) {
  if (actionText) actionText->text = text;
}

void UIManager::EnemyApparance() { Write("野生の" + stageManager->Name() + "が現れた！"); }

void UIManager::MyAppearance() { Write("行け！" + stageManager->MyName() + "！"); }

void UIManager::ClearActionTextSoon() { Write(""); }

void UIManager::KilledEnemy() { Write("やりますねぇ！敵が消える消える..."); }

void UIManager::ImDead() { Write("HPが0になった。目の前がすっげぇ白くなってる..."); }

void UIManager::UpdateComboText(int comboCounter) {
  // A count of 3 gives "3コンボ!!!"; zero adds no marks.
  std::string text = std::to_string(comboCounter) + "コンボ";
  for (int i = 0; i < comboCounter; ++i) text += "!";
  Write(text);
}

void UIManager::MyAtackingText(int atack) {
  damageStr = stageManager->MyName() + "は" + std::to_string(atack) + "のこうげき！";
  StartSequence(AfterMyAtacking());
}

void UIManager::MyHealingText(int heal) {
  damageStr = stageManager->MyName() + "は" + std::to_string(heal) + "のかいふく！";
  // Healing can share the attack sequence because only damageStr differs.
  StartSequence(AfterMyAtacking());
}

void UIManager::EnemyAtackingText(int atack) {
  damageStr = stageManager->Name() + "は" + std::to_string(atack) + "のこうげき！";
  StartSequence(AfterEnemyAtacking());
}

void UIManager::EnemyHealingText(int heal) {
  damageStr = stageManager->Name() + "は" + std::to_string(heal) + "のかいふく！";
  StartSequence(AfterEnemyAtacking());
}

eng::Task UIManager::AfterMyAtacking() {
  Write(stageManager->MyName() + "は" + stageManager->MySkill() + "を使った！ ");
  co_await eng::Seconds(textInterval);
  // Read after the first pause, not when the sequence starts, so damageStr must stay unchanged
  // until here.
  Write(damageStr);
  co_await eng::Seconds(textInterval);
  Write("");
}

eng::Task UIManager::AfterEnemyAtacking() {
  Write(stageManager->Name() + "は" + stageManager->Skill() + "を使った！ ");
  co_await eng::Seconds(textInterval);
  Write(damageStr);
  co_await eng::Seconds(textInterval);
  Write("");
}

void UIManager::UpdateActionText(const std::string& str) { Write(str); }

void UIManager::SetActionText(const std::string& text) { Write(text); }

void UIManager::SetStatus(const std::string& status) {
  if (statusText) statusText->text = status;
}

eng::Task UIManager::ClearActionText(float sec) {
  co_await eng::Seconds(sec);
  // Blanks whatever the label shows by then, including a message written during the wait.
  Write("");
}
