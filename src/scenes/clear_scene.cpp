#include "scenes/clear_scene.hpp"

#include "flow/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/exp_panel_sound.hpp"
#include "progress/level_up_controller.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;
using namespace kit;

void BuildClearScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, "bg_menu");

  eng::TextStyle head = Style(110, kAccent, eng::HAlign::Center, true, 9, kInk);
  // Stars drift around the title for as long as the screen is up.
  if (s.engine().assets().HasParticle("fx_sparkle")) {
    SceneObject* stars = s.CreateObject("Sparkles", canvas, {540, 1720});
    auto* fx = stars->AddComponent<eng::ParticleEffect>(s.engine().assets().GetParticle("fx_sparkle"));
    fx->name = "fx_sparkle";
    auto* starter = stars->AddComponent<eng::AnimationController>();
    starter->entryClip = eng::AnimClip{"start", 0.1f, false, {}, {{0, "Sparkle"}}};
    starter->hasEntryClip = true;
    starter->OnCue("Sparkle", [fx] { fx->Play(); });
  }
  Label(s, canvas, "ClearTitle", {540, 1720}, {1040, 150}, "クエストクリア！", head);

  SceneObject* panel = Panel(s, canvas, "ExpPanel", {540, 1130}, {980, 740}, kPaper, 48);
  auto* level = panel->AddComponent<LevelUpController>();
  PlayerPanel player = MakePlayerPanel(s, panel, "Player", {0, 200}, {900, 300});
  player.root->GetComponent<eng::Image>()->color = Color{0, 0, 0, 0};  // the card is the panel itself
  level->playerName = player.name;
  level->playerStatus = player.status;

  level->expTitle = Label(s, panel, "ExpTitle", {0, -60}, {880, 80}, "", Style(60, kPrimary, eng::HAlign::Center, true));
  SceneObject* sliderObj = s.CreateObject("ExpSlider", panel, {0, -160});
  sliderObj->AddComponent<eng::LayoutBox>(Vec2{840, 56});
  auto* slider = sliderObj->AddComponent<eng::Slider>();
  slider->backColor = Color::Rgb8(226, 214, 232);
  slider->fillColor = kGood;
  slider->cornerRadius = 28;
  level->expSlider = slider;
  Label(s, panel, "ExpLabel", {-300, -250}, {240, 60}, "EXP", Style(44, kInkSoft, eng::HAlign::Left, true));
  level->expText = Label(s, panel, "ExpText", {120, -250}, {600, 60}, "", Style(48, kInk, eng::HAlign::Right, true));

  auto* sound = panel->AddComponent<ExpPanelSound>();
  panel->AddComponent<eng::AudioSource>();
  sound->panel = level;
  sound->tickClip = ClipOrNone(s, "se_exp_tick");
  sound->levelUpClip = ClipOrNone(s, "se_levelup");

  AddRewardButton(s, canvas, level, {540, 640});
  AddShareButtons(s, canvas, {540, 470}, true);
  // A completed rewarded ad (the double experience) sends every scene button to its scene and the
  // last one created wins: the quest list comes last, so that is where the player lands.
  OfferInterstitialByChance(SceneButton(s, canvas, "ToTitleButton", {785, 310}, {450, 140}, "タイトルへ",
                                        kSecondary, scene_names::kTitle));
  OfferInterstitialByChance(
      SceneButton(s, canvas, "ToQuestButton", {295, 310}, {450, 140}, "クエストへ", kPrimary, scene_names::kQuest));
  AddBanner(s);

  BackKeyTo(s, scene_names::kQuest);
  MenuMusic(s);
}

std::vector<std::string> ClearSceneAssets() {
  return {"bg_menu", "player", "bgm_title", "se_exp_tick", "se_levelup", "icon_share", "icon_camera", "particle_star"};
}

}  // namespace scenes
