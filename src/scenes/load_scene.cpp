/*
 * Shows the chosen quest's enemy on a card above an animated label and a progress bar. The visible
 * objects are made first, then two components on the canvas are wired to them: Loading gets the
 * label, and LoadingBar gets both Loading and the slider, so it can carry the progress from one to
 * the other.
 */
#include "scenes/load_scene.hpp"

#include "art/asset_names.hpp"
#include "flow/loading.hpp"
#include "flow/loading_bar.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/character_data.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;
using namespace kit;

void BuildLoadScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgMenu, Color::Rgb8(120, 110, 140));

  // The enemy of the chosen quest, as a preview of the battle to come.
  const int quest = QuestManager::characterNumber(s.engine());
  // With no quest chosen (0 or less) nothing is looked up and the record stays null. The card is
  // still built then, with its number, name and picture empty.
  const CharacterData* record = quest > 0 ? s.engine().resources().Load<CharacterData>(std::to_string(quest)) : nullptr;
  SceneObject* card = Panel(s, canvas, "EnemyCard", {540, 1180}, {760, 860}, kPaperDim, 60);
  Label(s, card, "EnemyNo", {0, 360}, {700, 70}, quest > 0 ? "No." + std::to_string(quest) : "",
        Style(52, kInkSoft, eng::HAlign::Center, true));
  auto* picture = Picture(s, card, "EnemyPicture", {0, 20}, {560, 560}, "");
  Label(s, card, "EnemyName", {0, -330}, {700, 90}, "", Style(66, kInk, eng::HAlign::Center, true));
  if (record) {
    const auto info = record->GetQuestButtonInfo();
    picture->sprite = info.sprite;
    // Looked up by name, so this string must stay equal to the one given to the label above.
    card->FindChild("EnemyName")->GetComponent<eng::TextLabel>()->text = info.name;
  }

  eng::TextStyle st = Style(64, kWhite, eng::HAlign::Left, true);
  st.outline = 6;
  st.outlineColor = kInk;
  // Left-aligned so that the growing dots do not shift the words.
  auto* text = Label(s, canvas, "LoadingText", {560, 560}, {520, 90}, "Now loading", st);

  SceneObject* barObj = s.CreateObject("LoadingBar", canvas, {540, 440});
  barObj->AddComponent<eng::LayoutBox>(Vec2{820, 44});
  auto* bar = barObj->AddComponent<eng::Slider>();
  bar->backColor = Color{1, 1, 1, 0.35f};
  bar->fillColor = kAccent;
  // Half the bar's height of 44, for fully round ends.
  bar->cornerRadius = 22;

  FitToScreen(s, canvas, 800, kScreenH);

  // Loading comes first because the bar's driver needs a pointer to it.
  auto* loading = canvas->AddComponent<Loading>();
  loading->loadingText = text;
  auto* driver = canvas->AddComponent<LoadingBar>();
  driver->loading = loading;
  driver->bar = bar;
}

}  // namespace scenes
