#include "scenes/practice_scene.hpp"

#include <algorithm>
#include <string>

#include "battle/hp_bar_ctrl2.hpp"
#include "flow/back_key.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/slider.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/widget_parts.hpp"

namespace scenes {

namespace {

using eng::Color;
using eng::Vec2;
using namespace parts;

constexpr Color kEnemyHp = Color::Rgb8(240, 98, 110);
constexpr Color kMyHp = Color::Rgb8(126, 214, 120);
constexpr Color kBarBack = Color::Rgb8(24, 16, 38, 0.92f);
constexpr Color kPanel = Color::Rgb8(34, 26, 58, 0.8f);

eng::Slider* Bar(eng::Scene& s, const std::string& name, eng::SceneObject* parent, Vec2 pos, Vec2 size, Color fill) {
  auto* bar = Node(s, name, parent, pos, size)->AddComponent<eng::Slider>();
  bar->fillColor = fill;
  bar->backColor = kBarBack;
  bar->cornerRadius = size.y / 2;
  bar->minValue = 0;
  bar->maxValue = 100;  // the bars count hit points
  bar->value = 100;
  return bar;
}

eng::SceneObject* Picture(eng::Scene& s, const std::string& name, eng::SceneObject* parent, Vec2 pos, Vec2 size,
                          const std::string& sprite, Color fallback) {
  eng::SceneObject* o = Node(s, name, parent, pos, size);
  eng::SpriteRef pic = SpriteOrNull(s, sprite);
  auto* img = o->AddComponent<eng::Image>(pic ? Color{1, 1, 1, 1} : fallback, pic);
  img->preserveAspect = true;
  img->cornerRadius = pic ? 0.0f : size.x / 2;
  return o;
}

}  // namespace

void BuildPracticeScene(eng::Scene& s) {
  auto& lib = s.engine().assets();
  eng::SceneObject* canvas = Node(s, "Canvas", nullptr, {0, 0});
  canvas->AddComponent<eng::Canvas>();
  Picture(s, "Background", canvas, {540, 960}, {1080, 1920}, "bg_battle", Color::Rgb8(60, 44, 96))
      ->GetComponent<eng::Image>()
      ->preserveAspect = false;
  Label(s, "Title", canvas, {540, 1840}, {1000, 90}, "れんしゅうバトル", Style(64, {1, 1, 1, 1}, 6));

  // The enemy of the chosen quest (character numbers 1 to 5 have pictures; others show the first).
  const int enemy = std::clamp(QuestManager::characterNumber, 1, 5);
  Picture(s, "Enemy", canvas, {540, 1430}, {560, 560}, "enemy_" + std::to_string(enemy), Color::Rgb8(200, 120, 220));
  eng::SceneObject* fxAt = Node(s, "MyAtackParticle", canvas, {540, 1430});
  auto* fx = lib.HasParticle("fx_my_attack") ? fxAt->AddComponent<eng::ParticleEffect>(lib.GetParticle("fx_my_attack"))
                                             : fxAt->AddComponent<eng::ParticleEffect>();
  fx->name = "fx_my_attack";

  Node(s, "EnemyPanel", canvas, {540, 1100}, {900, 170})->AddComponent<eng::Image>(kPanel)->cornerRadius = 40;
  Bar(s, "HPSlider", canvas, {540, 1070}, {820, 56}, kEnemyHp);
  auto* hpText = Label(s, "HPText", canvas, {540, 1140}, {820, 70}, "100", Style(56, {1, 1, 1, 1}));

  Picture(s, "Player", canvas, {170, 730}, {240, 240}, "player", Color::Rgb8(120, 200, 255));
  Node(s, "PlayerPanel", canvas, {640, 730}, {760, 170})->AddComponent<eng::Image>(kPanel)->cornerRadius = 40;
  Bar(s, "MyHPSlider", canvas, {640, 700}, {700, 56}, kMyHp);
  auto* myHpText = Label(s, "MyHPText", canvas, {640, 770}, {700, 70}, "100", Style(56, {1, 1, 1, 1}));

  eng::SceneObject* battle = Node(s, "HpBarCtrl2", nullptr, {540, 960});
  auto* audio = battle->AddComponent<eng::AudioSource>();
  auto* ctrl = battle->AddComponent<HpBarCtrl2>();
  (void)audio;  // HpBarCtrl2 finds it on its object at the first frame
  ctrl->HPText = hpText;
  ctrl->MyHPText = myHpText;
  if (lib.HasClip("se_my_attack")) ctrl->MyAtacksound = lib.GetClip("se_my_attack");
  ctrl->myAtackParticle = fx;

  eng::Button* heal = MakeButton(s, "HealButton", canvas, {540, 900}, {640, 130}, Color::Rgb8(70, 180, 110),
                                 "広告を見て回復", 48, [ctrl] { ctrl->HealButtonDown(); }, nullptr);
  ctrl->healButton = heal->gameObject();

  MakeButton(s, "AtackButton", canvas, {300, 430}, {420, 170}, Color::Rgb8(214, 72, 82), "攻撃", 60,
             [ctrl] { ctrl->myAtack(10); });
  MakeButton(s, "EnemyTurnButton", canvas, {780, 430}, {420, 170}, Color::Rgb8(80, 110, 210), "敵のターン", 56,
             [ctrl] { ctrl->enemyAtack(); });
  Label(s, "Hint", canvas, {540, 280}, {1000, 60}, "← 攻撃　　→ 敵のターン", Style(36, {1, 1, 1, 0.85f}, 3));

  // Back to the menu. Not a ToScene: every enabled ToScene changes scenes when a rewarded ad
  // completes, and the heal button's ad would then end the practice instead of healing.
  eng::Engine* engine = &s.engine();
  MakeButton(s, "BackButton", canvas, {130, 1840}, {200, 96}, Color::Rgb8(104, 178, 214), "もどる", 42,
             [engine] { engine->scenes().LoadScene(kMenuScene); });
  s.CreateObject("BackKey")->AddComponent<BackKey>(kMenuScene);
}

std::vector<std::string> PracticeSceneAssets() {
  std::vector<std::string> a = {"bg_battle", "player", "se_my_attack", "fx_my_attack"};
  for (int i = 1; i <= 5; ++i) a.push_back("enemy_" + std::to_string(i));
  return a;
}

}  // namespace scenes
