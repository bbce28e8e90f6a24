#include "scenes/clear_scene.hpp"

#include "art/asset_names.hpp"
#include "flow/battle_share_link.hpp"
#include "flow/screen_entrance.hpp"
#include "flow/share_manager.hpp"
#include "names/scene_names.hpp"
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
#include "progress/level_up_show.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;
using namespace kit;

namespace {

// Over the player's card at the top of the panel: each level-up pops in there, saying what the
// card will say. It follows the panel wherever the screen's shape has put it.
void AddLevelUpShow(eng::Scene& s, SceneObject* canvas, LevelUpController* level) {
  const float panelY = level->gameObject()->localPosition().y;
  SceneObject* root = s.CreateObject("LevelUp", canvas, {540, panelY + 205});
  auto* show = root->AddComponent<LevelUpShow>();
  SceneObject* banner = Panel(s, root, "LevelUpBanner", {0, 0}, {940, 290}, Color::Rgb8(255, 250, 236), 60);
  eng::TextStyle big = Style(100, kPrimary, eng::HAlign::Center, true, 9, kInk);
  Label(s, banner, "LevelUpTitle", {0, 50}, {900, 120}, "レベルアップ！", big);
  show->levelText = FitLabel(s, banner, "LevelUpLevel", {0, -70}, {880, 70}, "", Style(50, kInk, eng::HAlign::Center, true), 24);
  // The stars fly over the banner.
  const eng::AssetLibrary& lib = s.engine().assets();
  auto* stars = s.CreateObject("LevelUpStars", root)
                    ->AddComponent<eng::ParticleEffect>(lib.HasParticle(asset_names::kFxLevelUp)
                                                            ? lib.GetParticle(asset_names::kFxLevelUp)
                                                            : eng::ParticlePreset{});
  stars->name = asset_names::kFxLevelUp;
  show->panel = level;
  show->banner = banner;
  show->stars = stars;
}

}  // namespace

void BuildClearScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgMenu);

  eng::TextStyle head = Style(110, kAccent, eng::HAlign::Center, true, 9, kInk);
  // Stars drift around the title for as long as the screen is up.
  if (s.engine().assets().HasParticle(asset_names::kFxSparkle)) {
    SceneObject* stars = s.CreateObject("Sparkles", canvas, {540, 1720});
    auto* fx =
        stars->AddComponent<eng::ParticleEffect>(s.engine().assets().GetParticle(asset_names::kFxSparkle));
    fx->name = asset_names::kFxSparkle;
    auto* starter = stars->AddComponent<eng::AnimationController>();
    starter->entryClip = eng::AnimClip{"start", 0.1f, false, {}, {{0, "Sparkle"}}};
    starter->hasEntryClip = true;
    starter->OnCue("Sparkle", [fx] { fx->Play(); });
  }
  eng::TextLabel* clearTitle = Label(s, canvas, "ClearTitle", {540, 1720}, {1040, 150}, "クエストクリア！", head);

  SceneObject* panel = Panel(s, canvas, "ExpPanel", {540, 1130}, {980, 740}, kPaper, 48);
  auto* level = panel->AddComponent<LevelUpController>();
  PlayerPanel player = MakePlayerPanel(s, panel, "Player", {0, 200}, {900, 300});
  player.root->GetComponent<eng::Image>()->color = Color{0, 0, 0, 0};  // the card is the panel itself
  level->playerName = player.name;
  level->playerStatus = player.status;

  level->expTitle =
      FitLabel(s, panel, "ExpTitle", {0, -60}, {880, 80}, "", Style(60, kPrimary, eng::HAlign::Center, true));
  SceneObject* sliderObj = s.CreateObject("ExpSlider", panel, {0, -160});
  sliderObj->AddComponent<eng::LayoutBox>(Vec2{840, 56});
  auto* slider = sliderObj->AddComponent<eng::Slider>();
  slider->backColor = Color::Rgb8(226, 214, 232);
  slider->fillColor = kGood;
  slider->cornerRadius = 28;
  level->expSlider = slider;
  Label(s, panel, "ExpLabel", {-300, -250}, {240, 60}, "EXP", Style(44, kInkSoft, eng::HAlign::Left, true));
  level->expText =
      FitLabel(s, panel, "ExpText", {120, -250}, {600, 60}, "", Style(48, kInk, eng::HAlign::Right, true));

  auto* sound = panel->AddComponent<ExpPanelSound>();
  panel->AddComponent<eng::AudioSource>();
  sound->panel = level;
  sound->tickClip = ClipOrNone(s, asset_names::kSeExpTick);
  sound->levelUpClip = ClipOrNone(s, asset_names::kSeLevelUp);

  AddRewardButton(s, canvas, level, {540, 640});
  // The share carries a link to the best move of the battle just won.
  AddShareButtons(s, canvas, {540, 470}, true)->boardLink = battle_share_link::OfLastBattle(s.engine());
  // A completed rewarded ad (the double experience) sends every scene button to its scene and the
  // last one created wins: the quest list comes last, so that is where the player lands.
  OfferInterstitialByChance(SceneButton(s, canvas, "ToTitleButton", {785, 310}, {450, 140}, "タイトルへ",
                                        kSecondary, scene_names::kTitle));
  OfferInterstitialByChance(
      SceneButton(s, canvas, "ToQuestButton", {295, 310}, {450, 140}, "クエストへ", kPrimary, scene_names::kQuest));
  FitToScreen(s, canvas, 800, 1500);
  AddBanner(s);

  BackKeyTo(s, scene_names::kQuest);
  MenuMusic(s);
  AddLevelUpShow(s, canvas, level);
  // The title drops in large and settles; the rest rises into place after it.
  ScreenEntrance* entrance = EnterScreen(s, canvas, {"LevelUp", "ClearTitle"});
  entrance->Add(clearTitle->gameObject(), 0, {0, 40}, 1.35f);
}

}  // namespace scenes
