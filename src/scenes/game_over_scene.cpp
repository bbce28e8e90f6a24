#include "scenes/game_over_scene.hpp"

#include "art/asset_names.hpp"
#include "flow/battle_share_link.hpp"
#include "flow/share_manager.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/character_data.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using namespace kit;

void BuildGameOverScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgBattle, Color::Rgb8(90, 80, 110));

  eng::TextStyle head = Style(120, Color::Rgb8(200, 210, 255), eng::HAlign::Center, true);
  head.outline = 10;
  head.outlineColor = kInk;
  Label(s, canvas, "GameOverTitle", {540, 1660}, {1040, 160}, "ゲームオーバー", head);

  // The enemy that won, so that the retry says what it is a retry of.
  const int quest = QuestManager::characterNumber(s.engine());
  const CharacterData* record = quest > 0 ? s.engine().resources().Load<CharacterData>(std::to_string(quest)) : nullptr;
  SceneObject* card = Panel(s, canvas, "EnemyCard", {540, 1120}, {700, 720}, kPaperDim, 60);
  auto* picture = Picture(s, card, "EnemyPicture", {0, 50}, {480, 480}, "");
  auto* name =
      FitLabel(s, card, "EnemyName", {0, -270}, {660, 80}, "", Style(56, kInk, eng::HAlign::Center, true));
  if (record) {
    const auto info = record->GetQuestButtonInfo();
    picture->sprite = info.sprite;
    name->text = "No." + std::to_string(quest) + "　" + info.name;
  }

  SceneButton(s, canvas, "ToQuestButton", {295, 405}, {450, 140}, "クエストへ", kSecondary, scene_names::kQuest);
  SceneButton(s, canvas, "ToTitleButton", {785, 405}, {450, 140}, "タイトルへ", kSecondary, scene_names::kTitle);
  // The share carries a link to the best move of the battle just lost.
  AddShareButtons(s, canvas, {540, 240}, true)->boardLink = battle_share_link::OfLastBattle(s.engine());
  // The retry costs a rewarded ad (the quest list retries for free). The chosen quest stays as it
  // is: the loading screen brings the same battle back. Created last: a completed rewarded ad
  // sends every scene button to its scene, and the last one wins.
  PayWithRewardedAd(SceneButton(s, canvas, "RetryButton", {540, 600}, {720, 170}, "広告を見てもういちど",
                                kPrimary, scene_names::kLoad, 58));
  FitToScreen(s, canvas, 800, 1500);
  AddBanner(s);

  BackKeyTo(s, scene_names::kQuest);
  EnterScreen(s, canvas);
}

}  // namespace scenes
