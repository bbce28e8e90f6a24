#include "scenes/practice_scene.hpp"

#include <algorithm>
#include <string>

#include "art/asset_names.hpp"
#include "battle/hp_bar_ctrl2.hpp"
#include "names/object_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/pause_panel.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

namespace {

using eng::Color;
using eng::Vec2;
using namespace kit;

constexpr Color kPracticePanel = Color::Rgb8(34, 26, 58, 0.8f);

// A picture, or a round patch of the fallback colour when the art is not registered.
eng::SceneObject* PictureOr(eng::Scene& s, eng::SceneObject* parent, const std::string& name, Vec2 pos,
                            Vec2 size, const std::string& sprite, Color fallback) {
  eng::SceneObject* o = Node(s, parent, name, pos, size);
  eng::SpriteRef pic = SpriteOrNone(s, sprite);
  auto* img = o->AddComponent<eng::Image>(pic ? Color{1, 1, 1, 1} : fallback, pic);
  img->preserveAspect = true;
  img->cornerRadius = pic ? 0.0f : size.x / 2;
  return o;
}

}  // namespace

void BuildPracticeScene(eng::Scene& s) {
  auto& lib = s.engine().assets();
  eng::SceneObject* canvas = Node(s, nullptr, object_names::kCanvas, {0, 0});
  canvas->AddComponent<eng::Canvas>();
  const kit::BackgroundFit bg = kit::FitBackground(s, asset_names::kBgBattle);
  PictureOr(s, canvas, "Background", bg.centre, bg.size, bg.sprite, Color::Rgb8(60, 44, 96))
      ->GetComponent<eng::Image>()
      ->preserveAspect = false;
  Label(s, canvas, "Title", {540, 1840}, {1000, 90}, "れんしゅうバトル",
        Style(64, kWhite, eng::HAlign::Center, true, 6));

  // The enemy of the chosen quest (character numbers 1 to 5 have pictures; others show the first).
  const int enemy = std::clamp(QuestManager::characterNumber(s.engine()), 1, 5);
  PictureOr(s, canvas, "Enemy", {540, 1430}, {560, 560}, asset_names::Enemy(enemy),
            Color::Rgb8(200, 120, 220));
  eng::SceneObject* fxAt = Node(s, canvas, "MyAtackParticle", {540, 1430});
  auto* fx = lib.HasParticle(asset_names::kFxMyAttack)
                 ? fxAt->AddComponent<eng::ParticleEffect>(lib.GetParticle(asset_names::kFxMyAttack))
                 : fxAt->AddComponent<eng::ParticleEffect>();
  fx->name = asset_names::kFxMyAttack;

  Node(s, canvas, "EnemyPanel", {540, 1100}, {900, 170})->AddComponent<eng::Image>(kPracticePanel)->cornerRadius = 40;
  HpBar(s, canvas, object_names::kHPSlider, {540, 1070}, {820, 56}, kEnemyHp, 100);  // hit points
  auto* hpText = Label(s, canvas, "HPText", {540, 1140}, {820, 70}, "100",
                       Style(56, kWhite, eng::HAlign::Center, true, 4));

  PictureOr(s, canvas, "Player", {170, 730}, {240, 240}, asset_names::kPlayer, Color::Rgb8(120, 200, 255));
  Node(s, canvas, "PlayerPanel", {640, 730}, {760, 170})->AddComponent<eng::Image>(kPracticePanel)->cornerRadius = 40;
  HpBar(s, canvas, object_names::kMyHPSlider, {640, 700}, {700, 56}, kMyHp, 100);
  auto* myHpText = Label(s, canvas, "MyHPText", {640, 770}, {700, 70}, "100",
                         Style(56, kWhite, eng::HAlign::Center, true, 4));

  eng::SceneObject* battle = Node(s, nullptr, "HpBarCtrl2", {540, 960});
  auto* audio = battle->AddComponent<eng::AudioSource>();
  auto* ctrl = battle->AddComponent<HpBarCtrl2>();
  (void)audio;  // HpBarCtrl2 finds it on its object at the first frame
  ctrl->HPText = hpText;
  ctrl->MyHPText = myHpText;
  if (lib.HasClip(asset_names::kSeMyAttack)) ctrl->MyAtacksound = lib.GetClip(asset_names::kSeMyAttack);
  ctrl->myAtackParticle = fx;

  eng::Button* heal = FlatButton(
      s, canvas, "HealButton", {540, 900}, {640, 130}, "広告を見て回復", Color::Rgb8(70, 180, 110),
      [ctrl] { ctrl->HealButtonDown(); }, 48);
  ctrl->healButton = heal->gameObject();

  // The blow sounds by itself: no click over it.
  FlatButton(
      s, canvas, "AtackButton", {300, 430}, {420, 170}, "攻撃", Color::Rgb8(214, 72, 82),
      [ctrl] { ctrl->myAtack(10); }, 60)
      ->clickSound = false;
  FlatButton(
      s, canvas, "EnemyTurnButton", {780, 430}, {420, 170}, "敵のターン", Color::Rgb8(80, 110, 210),
      [ctrl] { ctrl->enemyAtack(); }, 56);
  Label(s, canvas, "Hint", {540, 280}, {1000, 60}, "← 攻撃　　→ 敵のターン",
        Style(36, Color{1, 1, 1, 0.85f}, eng::HAlign::Center, true, 3));

  // Back to the menu. Not a ToScene: every enabled ToScene changes scenes when a rewarded ad
  // completes, and the heal button's ad would then end the practice instead of healing.
  eng::Engine* engine = &s.engine();
  FlatButton(
      s, canvas, "BackButton", {130, 1840}, {200, 96}, "もどる", Color::Rgb8(104, 178, 214),
      [engine] { engine->scenes().LoadScene(kMenuScene); }, 42);
  // The enemy and the way back hang from the top, the player and the buttons stand on the bottom.
  kit::FitToScreen(s, canvas, 800, 1300);
  // The back key pauses, as in the battle; リタイア goes back to the menu.
  AddPausePanel(s, {960, 1840 + kit::FrameOf(s).up}, kMenuScene);
}

}  // namespace scenes
