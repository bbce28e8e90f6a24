#include "scenes/quest_scene.hpp"

#include "art/asset_names.hpp"
#include "flow/press_look.hpp"
#include "flow/screen_entrance.hpp"
#include "names/scene_names.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_button_controller.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;
using namespace kit;

namespace {

constexpr Vec2 kButtonSize{1000, 440};
// The list's view: between the footer (back button) and the header (title and player panel).
constexpr float kListBottom = 330;
constexpr float kListTop = 1450;

// One quest button: the enemy's picture at the left, its name, numbers and traits at the right.
SceneObject* QuestButtonTemplate(eng::Scene& s) {
  SceneObject* root = s.CreateObject("QuestButton");
  root->AddComponent<eng::LayoutBox>(kButtonSize);
  root->AddComponent<eng::Image>(kPaper)->cornerRadius = 40;
  auto* button = root->AddComponent<eng::Button>();
  root->AddComponent<PressLook>();
  auto* c = root->AddComponent<QuestButtonController>();
  button->AddListener([c] { c->QuestButtonDown(); });

  Panel(s, root, "PictureBack", {-352, 40}, {236, 236}, Color::Rgb8(255, 232, 210), 40);
  c->EnemyImage = Picture(s, root, "EnemyImage", {-352, 40}, {220, 220}, "");
  c->idText =
      FitLabel(s, root, "IdText", {-352, 188}, {236, 44}, "", Style(38, kInkSoft, eng::HAlign::Center, true));
  c->nameText = FitLabel(s, root, "NameText", {55, 168}, {480, 72}, "", Style(58, kInk, eng::HAlign::Left, true));
  c->upperText =
      FitLabel(s, root, "UpperText", {395, 172}, {170, 50}, "", Style(40, kAlert, eng::HAlign::Right, true));
  Label(s, root, "StatusHeadings", {-86, 44}, {200, 132}, "たいりょく\nこうげき\nかいふく",
        Style(36, kInkSoft, eng::HAlign::Left));
  c->statusText =
      FitLabel(s, root, "StatusText", {124, 44}, {160, 132}, "", Style(36, kInk, eng::HAlign::Right, true));
  c->otherText = FitLabel(s, root, "OtherText", {0, -146}, {950, 124}, "", Style(32, kInk, eng::HAlign::Left), 16);
  c->otherText->style.wrap = true;
  return root;
}

}  // namespace

void BuildQuestScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  auto* manager = canvas->AddComponent<QuestManager>();
  Background(s, canvas, asset_names::kBgMenu);

  // The list first: the header and the footer are drawn over its ends. On a taller screen the
  // header hangs from the top and the footer stands on the bottom (both reaching the screen's edge,
  // under the device's strips), and the list takes the room between.
  const Frame frame = FrameOf(s);
  const float listBottom = kListBottom + frame.down, listTop = kListTop + frame.up;
  SceneObject* list = s.CreateObject("QuestList", canvas, {540, (listBottom + listTop) / 2});
  list->AddComponent<eng::LayoutBox>(Vec2{1080, listTop - listBottom});
  auto* scroll = list->AddComponent<eng::ScrollView>();
  scroll->spacing = 30;
  scroll->padding = 30;
  SceneObject* content = s.CreateObject("Content", list);
  scroll->content = content;
  manager->content = content;
  manager->questButtonTemplate = QuestButtonTemplate;

  const float headerH = frame.height - listTop;
  SceneObject* header = Panel(s, canvas, "Header", {540, listTop + headerH / 2}, {1080, headerH},
                              Color::Rgb8(255, 238, 224), 0);
  Panel(s, header, "HeaderEdge", {0, -headerH / 2 + 4}, {1080, 8}, Color::Rgb8(232, 196, 178), 0);
  // The header's contents keep their places from the list's edge.
  const float fromEdge = (1920 - kListTop) / 2 - headerH / 2;
  Label(s, header, "HeaderTitle", {0, 180 + fromEdge}, {1000, 90}, "クエスト",
        Style(76, kInk, eng::HAlign::Center, true));
  PlayerPanel player = MakePlayerPanel(s, header, "Player", {0, -50 + fromEdge}, {980, 300});
  manager->playerName = player.name;
  manager->playerStatus = player.status;

  SceneObject* footer =
      Panel(s, canvas, "Footer", {540, listBottom / 2}, {1080, listBottom}, Color::Rgb8(255, 238, 224), 0);
  Panel(s, footer, "FooterEdge", {0, listBottom / 2 - 4}, {1080, 8}, Color::Rgb8(232, 196, 178), 0);
  SceneButton(s, canvas, "BackButton", {540, kBannerStrip + 90 + frame.down}, {440, 130}, "もどる",
              kSecondary, scene_names::kTitle);

  AddBanner(s);

  BackKeyTo(s, scene_names::kTitle);
  MenuMusic(s);
  // The header comes down from the top and the footer up from the bottom (no gap at the screen's
  // edges); the quests slide in from the right one after another.
  ScreenEntrance* entrance = EnterScreen(s, canvas, {"QuestList", "Header", "Footer"}, {0, -120});
  entrance->Add(header, 0, {0, 160}, 1, false);
  entrance->Add(footer, 0, {0, -160}, 1, false);
  entrance->staggerChildrenOf = content;
  entrance->staggerDelay = 0.08f;
  entrance->staggerStep = 0.08f;
  entrance->staggerFrom = {480, 0};
}

}  // namespace scenes
