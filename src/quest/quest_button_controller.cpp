/*
 * Turns a quest number into a filled button, and a press on that button into a stored choice
 * followed by a scene change. SetButtonFeature has to run first, since the press hands on the
 * buttonNumber it kept.
 */
#include "quest/quest_button_controller.hpp"

#include "names/object_names.hpp"
#include "names/scene_names.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_choice.hpp"

void QuestButtonController::SetButtonFeature(int _id) {
  // The quest number is also the record's key: quest 3 reads the record "3".
  enemy = engine().resources().Require<CharacterData>(std::to_string(_id)).GetQuestButtonInfo();
  buttonNumber = _id;
  if (idText) idText->text = "No." + std::to_string(_id);
  if (EnemyImage) EnemyImage->sprite = enemy.sprite;
  if (nameText) nameText->text = enemy.name;
  if (statusText)
    statusText->text = std::to_string(enemy.hp) + "\n" + std::to_string(enemy.atack) + "\n" + std::to_string(enemy.heal);
  if (otherText)
    otherText->text = "とくちょう・" + enemy.feature + "\nこうぶつ・" + enemy.favorite + "\nわざ・" + enemy.skill;
}

void QuestButtonController::QuestButtonDown() {
  eng::SceneObject* canvas = scene().Find(object_names::kCanvas);
  questManager = canvas ? canvas->GetComponent<QuestChoice>() : nullptr;
  if (!questManager) return;  // a screen without the list's manager: the press does nothing
  questManager->SetCharacterNumber(buttonNumber);
  // The choice is stored before the sequence starts, so it is in place whenever the scene changes.
  StartSequence(NextScene());
}

eng::Task QuestButtonController::NextScene() {
  // The load is requested a frame later, not from inside the press.
  co_await eng::NextFrame();
  engine().scenes().LoadScene(scene_names::kLoad);
}

void QuestButtonController::UpperTextUpdate(const std::string& str) {
  if (upperText) upperText->text = str;
}
