/*
 * Stacks the screen's blocks from top to bottom: title and settings button, practice battle, ads
 * option, sharing and the way back. Most buttons only name the scene they lead to. The ads option
 * is the part with state: its press flips the stored setting, and a binding turns the stored value
 * into the button's text and colour.
 */
#include "scenes/menu_scene.hpp"

#include "art/asset_names.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/setting_binding.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/practice_scene.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/settings_scene.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using namespace kit;

namespace {

// The player's switch for the ads (the settings' 広告の表示, kept across runs); only where the ads
// come from the simulated network, which follows it.
void AdsOption(eng::Scene& s, SceneObject* canvas) {
  const eng::SwitchKey& key = eng::setting_keys::kAdsEnabled;
  // The handlers below run long after this function has returned, so they capture this pointer by
  // value.
  eng::Settings* settings = &s.engine().settings();
  // One parent for the whole option, so that a single SetActive can hide the panel, title, switch
  // and note together.
  SceneObject* option = s.CreateObject("AdsOption", canvas);
  Panel(s, option, "AdsPanel", {540, 1090}, {980, 320}, kPaper, 48);
  Label(s, option, "AdsTitle", {540, 1195}, {900, 70}, "広告の表示",
        Style(50, kInk, eng::HAlign::Center, true));
  // The text starts empty and the press changes the setting alone; the look comes from the
  // binding's show function.
  eng::Button* toggle = MakeButton(
      s, option, "AdsToggle", {540, 1080}, {520, 130}, "", kGood,
      [settings] { settings->Flip(eng::setting_keys::kAdsEnabled); }, 56);
  Label(s, option, "AdsNote", {540, 975}, {920, 50}, "オフにすると 広告の ごほうびも もらえません",
        Style(34, kInkSoft));
  auto* binding = option->AddComponent<eng::SettingBinding>();
  binding->key = std::string(key.name);
  // Reads the stored value afresh instead of keeping a copy, so the label and colour follow the
  // setting rather than the count of presses.
  binding->show = [settings, toggle] {
    const bool on = settings->Get(eng::setting_keys::kAdsEnabled);
    toggle->GetComponent<eng::TextLabel>()->text = on ? "広告: オン" : "広告: オフ";
    toggle->GetComponent<eng::Image>()->color = on ? kGood : kSwitchOff;
  };
  // Where the setting is not offered the block disappears, but the others keep their fixed places
  // and its room stays empty.
  if (!settings->Offered(key)) option->SetActive(false);
}

}  // namespace

void BuildMenuScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgMenu);

  eng::TextStyle head = Style(100, kWhite, eng::HAlign::Center, true, 9, kInk);
  Label(s, canvas, "MenuTitle", {540, 1790}, {1000, 130}, "その他", head);
  SceneButton(s, canvas, "SettingsButton", {880, 1790}, {280, 120}, "せってい", kSecondary, kSettingsScene,
              50);

  // Positions are centres, with y growing upward: this panel spans 1320 to 1620, the ads panel 930
  // to 1250 and the share panel 350 to 870. A taller panel has to fit the gaps of 70 and 60
  // between them.
  Panel(s, canvas, "PracticePanel", {540, 1470}, {980, 300}, kPaper, 48);
  SceneButton(s, canvas, "PracticeButton", {540, 1500}, {640, 160}, "れんしゅうバトル", kPrimary,
              kPracticeScene, 64);
  Label(s, canvas, "PracticeNote", {540, 1368}, {920, 50}, "HPバーで たたかう かんたんバトル",
        Style(36, kInkSoft));

  AdsOption(s, canvas);

  Panel(s, canvas, "SharePanel", {540, 610}, {1020, 520}, kPaperDim, 48);
  Label(s, canvas, "ShareTitle", {540, 826}, {900, 64}, "シェア・リンク",
        Style(46, kInk, eng::HAlign::Center, true));
  AddShareRow(s, canvas, {540, 600}, false);

  SceneButton(s, canvas, "BackButton", {540, kBannerStrip + 90}, {440, 130}, "もどる", kSecondary,
              scene_names::kTitle);
  FitToScreen(s, canvas, 1300, 1300);
  AddBanner(s);

  BackKeyTo(s, scene_names::kTitle);
  MenuMusic(s);
  EnterScreen(s, canvas);
}

}  // namespace scenes
