#pragma once
// One quest button: filled from its quest's character record; a press chooses the quest and
// leaves for the loading screen.
#include <string>
#include <type_traits>
#include <utility>

#include "names/scene_names.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"
#include "progress/character_data.hpp"

// The quest button view of a character record.
using QuestButtonView = std::remove_cvref_t<decltype(std::declval<const CharacterData&>().GetQuestButtonInfo())>;

class QuestChoice;  // the quest list, as a press sees it

class QuestButtonController : public eng::Component {
 public:
  int buttonNumber = 0;
  eng::TextLabel* idText = nullptr;
  eng::Image* EnemyImage = nullptr;
  eng::TextLabel* nameText = nullptr;
  eng::TextLabel* statusText = nullptr;
  eng::TextLabel* otherText = nullptr;
  eng::TextLabel* upperText = nullptr;
  std::string nextSceneName = scene_names::kLoad;  // kept for the editor; the press always loads "LoadScene"
  QuestChoice* questManager = nullptr;
  QuestButtonView enemy;

  void SetButtonFeature(int _id);
  void QuestButtonDown();
  eng::Task NextScene();
  void UpperTextUpdate(const std::string& str);
};
