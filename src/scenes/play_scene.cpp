#include "scenes/play_scene.hpp"

#include <initializer_list>
#include <string>

#include "battle/battle_recorder.hpp"
#include "battle/board.hpp"
#include "battle/effect_manager.hpp"
#include "battle/fighter_name_label.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/piece.hpp"
#include "battle/play_anim_controller.hpp"
#include "battle/route_demo.hpp"
#include "battle/shake_him.hpp"
#include "battle/stage_manager.hpp"
#include "battle/tween_animation_manager.hpp"
#include "battle/ui_manager.hpp"
#include "flow/board_link.hpp"
#include "platform/core/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

namespace {

using eng::AnimProperty;
using eng::Color;
using eng::Scene;
using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;
using kit::Label;
using kit::Node;
using kit::Panel;
using kit::Style;

// Palette: deep violet panels with warm ink outlines, matching the pastel pieces.
constexpr Color kPanel = Color::Rgb8(34, 26, 58, 0.86f);
constexpr Color kPanelEdge = Color::Rgb8(255, 233, 190, 0.85f);
constexpr Color kGold = Color::Rgb8(255, 217, 125);
constexpr Color kEnemyHp = Color::Rgb8(240, 98, 110);
constexpr Color kMyHp = Color::Rgb8(126, 214, 120);
constexpr Color kBarBack = Color::Rgb8(24, 16, 38, 0.92f);
constexpr Color kAtackText = Color::Rgb8(214, 72, 82);
constexpr Color kHealText = Color::Rgb8(52, 160, 92);

// Screen geometry of the 1080 x 1920 portrait screen that the board's set-up relies on.
using kit::kScreenH;
using kit::kScreenW;
constexpr float kCell = 180;
constexpr Vec2 kEnemyAt{540, 1545};
constexpr Vec2 kPlayerAt{150, 1432};
// The choice buttons stand at the right of the stage, above the board: a press there picks up no
// piece (the strip below the board where none is picked up lies under the banner), and nothing
// under the banner's strip would be seen or could be pressed.
constexpr Vec2 kChoiceSize{264, 104};
constexpr Vec2 kAtackButtonAt{930, 1508};
constexpr Vec2 kHealButtonAt{930, 1388};
// The hint sits in the strip between the banner (0..150) and the board (from 270).
constexpr float kHintY = 210;
// The white flash rests off-screen: a clip brings it on by an offset, since ending a clip puts
// opacity back to 1 and would leave a white screen.
constexpr float kFlashAway = 3000;

// A rounded panel with a thin light edge (the edge is a slightly larger panel behind it).
SceneObject* EdgedPanel(Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                        float radius) {
  SceneObject* o = Node(s, parent, name, pos);
  Panel(s, o, "Edge", {0, 0}, size + Vec2{8, 8}, kPanelEdge, radius + 4);
  Panel(s, o, "Fill", {0, 0}, size, kPanel, radius);
  return o;
}

eng::Slider* Bar(Scene& s, const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size, Color fill) {
  auto* sl = Node(s, parent, name, pos, size)->AddComponent<eng::Slider>();
  sl->fillColor = fill;
  sl->backColor = kBarBack;
  sl->cornerRadius = size.y / 2;
  sl->maxValue = 1;
  sl->value = 1;
  return sl;
}

eng::ParticleEffect* Effect(Scene& s, SceneObject* parent, const std::string& name, const std::string& preset,
                            Vec2 pos) {
  auto* fx =
      Node(s, parent, name, pos)->AddComponent<eng::ParticleEffect>(s.engine().assets().GetParticle(preset));
  fx->name = preset;
  return fx;
}

eng::AnimTrack Track(SceneObject* target, AnimProperty p, std::initializer_list<eng::AnimKey> keys) {
  return eng::AnimTrack{target, p, std::vector<eng::AnimKey>(keys)};
}

// A quick left-right shake of an object between t0 and t0 + 0.3 s.
eng::AnimTrack Jolt(SceneObject* target, float t0, float amount) {
  return Track(target, AnimProperty::OffsetX,
               {{t0, 0},
                {t0 + 0.05f, -amount},
                {t0 + 0.10f, amount * 0.85f},
                {t0 + 0.16f, -amount * 0.6f},
                {t0 + 0.22f, amount * 0.35f},
                {t0 + 0.30f, 0}});
}

// Blinks an object (a hit) from t0 on, n times.
eng::AnimTrack Blink(SceneObject* target, float t0, int n, float low = 0.2f) {
  std::vector<eng::AnimKey> keys{{t0, 1}};
  for (int i = 0; i < n; ++i) {
    const float t = t0 + 0.1f * static_cast<float>(i);
    keys.push_back({t + 0.03f, low});
    keys.push_back({t + 0.08f, 1});
  }
  return eng::AnimTrack{target, AnimProperty::Opacity, keys};
}

// The flash is on screen for the whole clip; its opacity says when it shows.
void AddFlash(eng::AnimClip& clip, SceneObject* flash, std::initializer_list<eng::AnimKey> opacity) {
  clip.tracks.push_back(Track(flash, AnimProperty::OffsetX, {{0, kFlashAway}}));
  clip.tracks.push_back(Track(flash, AnimProperty::Opacity, opacity));
}

// The player's lunge toward the enemy (an attack), 0 to 0.45 s.
void AddLunge(eng::AnimClip& clip, SceneObject* player) {
  clip.tracks.push_back(
      Track(player, AnimProperty::OffsetX, {{0, 0}, {0.15f, -24}, {0.30f, 150}, {0.45f, 0}}));
  clip.tracks.push_back(Track(player, AnimProperty::OffsetY, {{0, 0}, {0.15f, -8}, {0.30f, 96}, {0.45f, 0}}));
  clip.tracks.push_back(Track(player, AnimProperty::Scale, {{0, 1}, {0.30f, 1.18f}, {0.45f, 1}}));
}

// The enemy's lunge down at the player, 0 to 0.55 s.
void AddEnemyLunge(eng::AnimClip& clip, SceneObject* enemy) {
  clip.tracks.push_back(Track(enemy, AnimProperty::OffsetY, {{0, 0}, {0.2f, 34}, {0.35f, -170}, {0.55f, 0}}));
  clip.tracks.push_back(
      Track(enemy, AnimProperty::Scale, {{0, 1}, {0.2f, 0.92f}, {0.35f, 1.28f}, {0.55f, 1}}));
}

struct Stage {
  SceneObject* enemy;       // the enemy's group: moves, scales, fades
  SceneObject* enemyImage;  // the picture alone: hit flashes
  SceneObject* enemyInfo;
  SceneObject* player;  // the player's group
  SceneObject* myInfo;
  SceneObject* board;
  SceneObject* boardPanel;
  SceneObject* flash;
};

void BuildAnimations(eng::AnimationController& anim, const Stage& st) {
  // The opening, 3.5 s: the enemy pops in, then the player slides in from the left.
  eng::AnimClip& open = anim.entryClip;
  open.name = "Opening";
  open.length = 3.5f;
  open.tracks = {
      Track(st.enemy, AnimProperty::Scale, {{0, 0}, {0.35f, 0}, {0.6f, 1.18f}, {0.75f, 0.94f}, {0.9f, 1}}),
      Track(st.enemy, AnimProperty::Opacity, {{0, 0}, {0.35f, 0}, {0.6f, 1}}),
      Track(st.enemyInfo, AnimProperty::Opacity, {{0, 0}, {0.6f, 0}, {1.0f, 1}}),
      Track(st.enemyInfo, AnimProperty::OffsetY, {{0, 60}, {0.6f, 60}, {1.0f, 0}}),
      Track(st.player, AnimProperty::OffsetX, {{0, -420}, {1.4f, -420}, {1.8f, 18}, {1.95f, 0}}),
      Track(st.player, AnimProperty::Opacity, {{0, 0}, {1.4f, 0}, {1.6f, 1}}),
      Track(st.myInfo, AnimProperty::Opacity, {{0, 0}, {1.8f, 0}, {2.2f, 1}}),
      Track(st.boardPanel, AnimProperty::Opacity, {{0, 0}, {2.4f, 0}, {3.0f, 1}}),
  };
  AddFlash(open, st.flash, {{0, 0}, {0.55f, 0}, {0.6f, 0.55f}, {0.85f, 0}});
  open.events = {
      {0.05f, "StartingSEDown"}, {0.6f, "EnemyAppeared"}, {1.8f, "IAppeared"}, {3.2f, "InitAnimFinished"}};
  anim.hasEntryClip = true;

  // The end states come first: entered straight from rest, and from any state.
  eng::AnimState killed{"Killed", "isKilled", {}, true};
  killed.clip.name = "Killed";
  killed.clip.length = 3.0f;
  AddLunge(killed.clip, st.player);
  killed.clip.tracks.push_back(Jolt(st.enemy, 0.3f, 34));
  killed.clip.tracks.push_back(Blink(st.enemyImage, 0.3f, 6));
  killed.clip.tracks.push_back(Track(st.enemy, AnimProperty::Opacity, {{1.3f, 1}, {2.3f, 0}}));
  killed.clip.tracks.push_back(
      Track(st.enemy, AnimProperty::Scale, {{1.3f, 1}, {1.45f, 1.12f}, {2.3f, 0.1f}}));
  killed.clip.tracks.push_back(Track(st.enemyInfo, AnimProperty::Opacity, {{1.6f, 1}, {2.4f, 0.35f}}));
  AddFlash(killed.clip, st.flash, {{0, 0}, {1.25f, 0}, {1.32f, 0.8f}, {1.8f, 0}});
  // The finishing blow still shows the attack; the kill line comes after the exchange text.
  killed.clip.events = {{0.3f, "MyAtackEffect"}, {1.6f, "KilledEnemy"}};

  eng::AnimState dead{"Dead", "isDead", {}, true};
  dead.clip.name = "Dead";
  dead.clip.length = 3.2f;
  AddEnemyLunge(dead.clip, st.enemy);
  dead.clip.tracks.push_back(Jolt(st.board, 0.36f, 16));
  dead.clip.tracks.push_back(
      Track(st.player, AnimProperty::Opacity, {{0.36f, 1}, {0.4f, 0.3f}, {0.5f, 1}, {1.0f, 1}, {2.0f, 0}}));
  dead.clip.tracks.push_back(Track(st.player, AnimProperty::OffsetY, {{1.0f, 0}, {2.0f, -50}}));
  AddFlash(dead.clip, st.flash, {{0, 0}, {0.33f, 0}, {0.37f, 0.75f}, {0.6f, 0}, {1.2f, 0}, {3.0f, 0.92f}});
  dead.clip.events = {{0.35f, "EnemyAtackEffect"}, {2.1f, "ImDead"}};

  eng::AnimState myAtack{"MyAtack", "isMyAtack", {}, false};
  myAtack.clip.name = "MyAtack";
  myAtack.clip.length = 0.9f;
  AddLunge(myAtack.clip, st.player);
  myAtack.clip.tracks.push_back(Jolt(st.enemy, 0.3f, 30));
  myAtack.clip.tracks.push_back(Blink(st.enemyImage, 0.3f, 3));
  AddFlash(myAtack.clip, st.flash, {{0, 0}, {0.29f, 0}, {0.32f, 0.3f}, {0.45f, 0}});
  myAtack.clip.events = {{0.3f, "MyAtackEffect"}, {0.9f, "EndMyAtack"}};

  eng::AnimState myHeal{"MyHeal", "isMyHeal", {}, false};
  myHeal.clip.name = "MyHeal";
  myHeal.clip.length = 0.9f;
  myHeal.clip.tracks = {
      Track(st.player, AnimProperty::Scale, {{0, 1}, {0.3f, 1.2f}, {0.6f, 1}}),
      Track(st.player, AnimProperty::OffsetY, {{0, 0}, {0.3f, 36}, {0.6f, 0}}),
      Track(st.myInfo, AnimProperty::Scale, {{0.3f, 1}, {0.45f, 1.04f}, {0.7f, 1}}),
  };
  myHeal.clip.events = {{0.3f, "MyHealEffect"}, {0.9f, "EndMyHeal"}};

  eng::AnimState enemyAtack{"EnemyAtack", "isEnemyAtack", {}, false};
  enemyAtack.clip.name = "EnemyAtack";
  enemyAtack.clip.length = 1.0f;
  AddEnemyLunge(enemyAtack.clip, st.enemy);
  enemyAtack.clip.tracks.push_back(Jolt(st.player, 0.36f, 26));
  enemyAtack.clip.tracks.push_back(Blink(st.player, 0.36f, 3));
  enemyAtack.clip.tracks.push_back(Jolt(st.board, 0.36f, 14));
  AddFlash(enemyAtack.clip, st.flash, {{0, 0}, {0.33f, 0}, {0.37f, 0.7f}, {0.62f, 0}});
  enemyAtack.clip.events = {{0.35f, "EnemyAtackEffect"}, {1.0f, "EndEnemyAtack"}};

  eng::AnimState enemyHeal{"EnemyHeal", "isEnemyHeal", {}, false};
  enemyHeal.clip.name = "EnemyHeal";
  enemyHeal.clip.length = 0.9f;
  enemyHeal.clip.tracks = {
      Track(st.enemy, AnimProperty::Scale, {{0, 1}, {0.3f, 1.12f}, {0.6f, 1}}),
      Track(st.enemy, AnimProperty::OffsetY, {{0, 0}, {0.3f, 24}, {0.6f, 0}}),
  };
  enemyHeal.clip.events = {{0.3f, "EnemyHealEffect"}, {0.9f, "EndEnemyHeal"}};

  anim.states = {killed, dead, myAtack, myHeal, enemyAtack, enemyHeal};
}

// A choice button: a white pill (its image is what the choice tints) with an icon and a label.
SceneObject* ChoiceButton(Scene& s, SceneObject* parent, const std::string& name, Vec2 pos,
                          const std::string& icon, const std::string& text, Color textColor,
                          float imageAlpha) {
  SceneObject* b = Node(s, parent, name, pos, kChoiceSize);
  auto* img = b->AddComponent<eng::Image>(Color{1, 1, 1, imageAlpha});
  img->cornerRadius = kChoiceSize.y / 2;
  b->AddComponent<eng::Button>();
  auto* ic = Node(s, b, "Icon", {-kChoiceSize.x / 2 + 44, 0}, {58, 58})
                 ->AddComponent<eng::Image>(Color{1, 1, 1, 1}, s.engine().assets().GetSprite(icon));
  ic->preserveAspect = true;
  Label(s, b, "Text", {34, 0}, {176, 70}, text, Style(40, textColor, eng::HAlign::Center, true, 0));
  return b;
}

}  // namespace

void BuildPlayScene(Scene& scene) {
  eng::AssetLibrary& lib = scene.engine().assets();

  // Managers first: their first frames run in creation order, and the stage must have loaded
  // who fights before the bars read it.
  SceneObject* managers = Node(scene, nullptr, "Managers", {0, 0});
  // Before anything else: the recorder notes the random source before the first draw.
  auto* recorder = managers->AddComponent<BattleRecorder>();
  auto* stage = Node(scene, managers, "StageManager", {0, 0})->AddComponent<StageManager>();
  auto* hp = Node(scene, managers, "HpBarManager", {0, 0})->AddComponent<HpBarManager>();
  auto* ui = Node(scene, managers, "UIManager", {0, 0})->AddComponent<UIManager>();
  auto* effects = Node(scene, managers, "EffectManager", {0, 0})->AddComponent<EffectManager>();
  auto* tweens =
      Node(scene, managers, "TweenAnimationManager", {0, 0})->AddComponent<TweenAnimationManager>();
  auto* gm = Node(scene, managers, "GameManager", {0, 0})->AddComponent<GameManager>();
  SceneObject* animObj = Node(scene, managers, "Animator", {0, 0});
  auto* anim = animObj->AddComponent<eng::AnimationController>();
  auto* pac = animObj->AddComponent<PlayAnimController>();
  auto* se = Node(scene, managers, "SEAudioSource", {0, 0})->AddComponent<eng::AudioSource>();
  auto* bgm = Node(scene, managers, "BGMAudioSource", {0, 0})->AddComponent<eng::AudioSource>();
  bgm->loop = true;
  bgm->volume = 0.6f;
  bgm->channel = eng::AudioChannel::Music;

  SceneObject* canvas = Node(scene, nullptr, "Canvas", {0, 0});
  canvas->AddComponent<eng::Canvas>();

  // Background.
  Node(scene, canvas, "Background", {kScreenW / 2, kScreenH / 2}, {kScreenW, kScreenH})
      ->AddComponent<eng::Image>(Color{1, 1, 1, 1}, lib.GetSprite("bg_battle"));

  // The enemy, large in the upper part, on a soft shadow. Its clips move the whole group and
  // flash the picture alone.
  SceneObject* enemyStage = Node(scene, canvas, "Enemy", kEnemyAt);
  Panel(scene, enemyStage, "EnemyShadow", {0, -213}, {330, 56}, Color{0.05f, 0.02f, 0.1f, 0.35f}, 28);
  SceneObject* enemy = Node(scene, enemyStage, "EnemyImage", {0, 0}, {470, 470});
  auto* enemyImage = enemy->AddComponent<eng::Image>();
  enemyImage->preserveAspect = true;

  // The player, small at the lower left of the stage.
  SceneObject* playerStage = Node(scene, canvas, "Player", kPlayerAt);
  Panel(scene, playerStage, "PlayerShadow", {0, -104}, {180, 34}, Color{0.05f, 0.02f, 0.1f, 0.35f}, 17);
  SceneObject* player = Node(scene, playerStage, "PlayerImage", {0, 0}, {236, 236});
  player->AddComponent<eng::Image>(Color{1, 1, 1, 1}, lib.GetSprite("player"))->preserveAspect = true;

  // The enemy's name and bar at the top.
  SceneObject* enemyInfo = EdgedPanel(scene, canvas, "EnemyInfo", {kScreenW / 2, 1846}, {1036, 124}, 30);
  auto* enemyName = Label(scene, enemyInfo, "EnemyName", {-225, 26}, {540, 60}, "",
                          Style(46, kGold, eng::HAlign::Left, true, 5));
  auto* enemyHpText = Label(scene, enemyInfo, "EnemyHPText", {295, 26}, {380, 60}, "HP ",
                            Style(42, Color{1, 1, 1, 1}, eng::HAlign::Right, true, 5));
  Bar(scene, "EnemyHPSlider", enemyInfo, {0, -30}, {990, 30}, kEnemyHp);

  // The player's name and bar just above the board.
  SceneObject* myInfo = Node(scene, canvas, "MyInfo", {0, 0});
  auto* myName = Label(scene, myInfo, "MyName", {kPlayerAt.x, 1338}, {280, 44}, "",
                       Style(32, Color{1, 1, 1, 1}, eng::HAlign::Center, true, 5));
  Panel(scene, myInfo, "MyHPBack", {kScreenW / 2, 1188}, {1064, 34}, Color{0.08f, 0.05f, 0.14f, 0.7f}, 17);
  auto* myHpText = Label(scene, myInfo, "MyHPText", {100, 1188}, {170, 36}, "HP ",
                         Style(30, kMyHp, eng::HAlign::Center, true, 4));
  Bar(scene, "MyHPSlider", myInfo, {630, 1188}, {850, 20}, kMyHp);

  // The board: a dark tray with a checker of cells; the pieces become its children.
  SceneObject* boardObj = Node(scene, canvas, "Board", {kScreenW / 2, 720});
  auto* board = boardObj->AddComponent<Board>();
  SceneObject* boardPanel = Node(scene, boardObj, "BoardPanel", {0, 0});
  Panel(scene, boardPanel, "Tray", {0, 0}, {kScreenW, 5 * kCell + 8}, Color::Rgb8(26, 17, 46, 0.96f), 0);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      const Vec2 c{x * kCell + kCell / 2 - kScreenW / 2, (y + 1.5f) * kCell + kCell / 2 - 720};
      const float a = (x + y) % 2 == 0 ? 0.10f : 0.04f;
      Panel(scene, boardPanel, "Cell", c, {kCell - 8, kCell - 8}, Color{1, 1, 1, a}, 24);
    }

  // Shown over the board while an exchange plays, with a sword emblem that trembles while it is
  // shown (a shaker on the fighters themselves would never let them stand still).
  SceneObject* filter = Node(scene, canvas, "FilterImage", {kScreenW / 2, 720}, {kScreenW, 5 * kCell});
  filter->AddComponent<eng::Image>(Color::Rgb8(12, 6, 28, 0.55f));
  SceneObject* emblem = Node(scene, filter, "BattleEmblem", {0, 0}, {300, 300});
  emblem->AddComponent<eng::Image>(Color{1, 1, 1, 0.3f}, lib.GetSprite("icon_attack"))->preserveAspect = true;
  emblem->AddComponent<ShakeHim>();

  // Particle effects on the fighters.
  SceneObject* fx = Node(scene, canvas, "Effects", {0, 0});
  auto* fxMyAtack = Effect(scene, fx, "MyAtackParticle", "fx_my_attack", kEnemyAt);
  auto* fxEnemyHeal = Effect(scene, fx, "EnemyHealParticle", "fx_enemy_heal", kEnemyAt);
  auto* fxEnemyAppear = Effect(scene, fx, "EnemyAppearedParticle", "fx_appear_enemy", kEnemyAt);
  auto* fxKilled = Effect(scene, fx, "KilledParticle", "fx_killed", kEnemyAt);
  const Vec2 hitAt = kPlayerAt + Vec2{40, 10};
  std::vector<eng::ParticleEffect*> fxEnemyAtack;
  for (int n = 1; n <= 3; ++n)
    fxEnemyAtack.push_back(Effect(scene, fx, "EnemyAtackParticle" + std::to_string(n),
                                  "fx_enemy_attack_" + std::to_string(n), hitAt));
  auto* fxRecord = Node(scene, fx, "RecordAtackParticle", hitAt)->AddComponent<eng::ParticleEffect>();
  fxRecord->name = "record_attack";
  auto* fxMyHeal = Effect(scene, fx, "MyHealParticle", "fx_my_heal", kPlayerAt);
  auto* fxMeAppear = Effect(scene, fx, "IAppearedParticle", "fx_appear_me", kPlayerAt);
  auto* fxDead = Effect(scene, fx, "DeadParticle", "fx_dead", kPlayerAt);

  // The white flash of hits (off-screen at rest, see kFlashAway).
  SceneObject* flash =
      Node(scene, canvas, "Flash", {kScreenW / 2 - kFlashAway, kScreenH / 2}, {kScreenW, kScreenH});
  flash->AddComponent<eng::Image>(Color{1, 1, 1, 1});
  flash->opacity = 0;

  // The message box: the board places it one cell above the top row, where combos show big.
  SceneObject* comboText = EdgedPanel(scene, canvas, "ComboText", {kScreenW / 2, 1260}, {1036, 100}, 26);
  eng::TextStyle actionStyle = Style(44, Color{1, 1, 1, 1}, eng::HAlign::Center, true, 5);
  actionStyle.wrap = true;  // long names and moves take a second line
  actionStyle.lineSpacing = 1.12f;
  auto* actionText = Label(scene, comboText, "ActionText", {0, 0}, {1000, 100}, "", actionStyle);

  // A dark band under the board, and a hint on it.
  Node(scene, canvas, "Footer", {kScreenW / 2, 133}, {kScreenW, 266})
      ->AddComponent<eng::Image>(Color::Rgb8(22, 14, 40, 0.9f));
  auto* statusText =
      Label(scene, canvas, "StatusText", {kScreenW / 2, kHintY}, {1000, 60},
            "同じ色を3つ以上そろえて消そう！", Style(36, Color{1, 1, 1, 0.9f}, eng::HAlign::Center, true, 4));
  statusText->style.wrap = true;

  // Attack starts chosen; the heal label's scene colour is its half-transparent look.
  SceneObject* atackButton =
      ChoiceButton(scene, canvas, "AtackButton", kAtackButtonAt, "icon_attack", "こうげき", kAtackText, 1);
  SceneObject* healButton = ChoiceButton(scene, canvas, "HealButton", kHealButtonAt, "icon_heal", "かいふく",
                                         kHealText.WithAlpha(0.5f), 0.5f);

  // The countdown of a move, following the finger.
  SceneObject* timeObj = Node(scene, canvas, "TimeSlider", {-100, -100}, {190, 30});
  auto* timeSlider = timeObj->AddComponent<eng::Slider>();
  timeSlider->minValue = 0;
  timeSlider->maxValue = 7;
  timeSlider->value = 7;
  timeSlider->fillColor = Color::Rgb8(255, 200, 84);
  timeSlider->backColor = Color::Rgb8(24, 16, 38, 0.85f);
  timeSlider->cornerRadius = 15;

  // --- wiring ---------------------------------------------------------------------------------
  stage->bgmAudioSource = bgm;
  stage->bgmClips = {lib.GetClip("bgm_1"), lib.GetClip("bgm_2"), lib.GetClip("bgm_3")};
  stage->enemyImage = enemyImage;
  stage->enemyAtackParticles = fxEnemyAtack;
  stage->recordAtackParticle = fxRecord;
  stage->myAtackSE = lib.GetClip("se_my_attack");
  stage->myAtackParticle = fxMyAtack;

  hp->stageManager = stage;
  hp->uIManager = ui;
  hp->animator = anim;
  hp->enemyHpText = enemyHpText;
  hp->myHpText = myHpText;
  hp->atackButton = atackButton->GetComponent<eng::Image>();
  hp->healButton = healButton->GetComponent<eng::Image>();
  hp->_atackButton = atackButton;
  hp->_healButton = healButton;
  atackButton->GetComponent<eng::Button>()->AddListener([hp] { hp->AtackButtonDown(); });
  healButton->GetComponent<eng::Button>()->AddListener([hp] { hp->HealButtonDown(); });

  ui->statusText = statusText;
  ui->actionText = actionText;
  ui->stageManager = stage;

  effects->stageManager = stage;
  effects->seAudioSource = se;
  effects->exchangeSE = lib.GetClip("se_swap");
  effects->comboSE = lib.GetClip("se_combo");

  pac->uIManager = ui;
  pac->stageManager = stage;
  pac->effectManager = effects;
  pac->animator = anim;
  pac->iAppearedParticle = fxMeAppear;
  pac->enemyAppearedParticle = fxEnemyAppear;
  pac->killedParticle = fxKilled;
  pac->deadParticle = fxDead;
  pac->myHealParticle = fxMyHeal;
  pac->enemyHealParticle = fxEnemyHeal;
  pac->seAudioSource = se;
  pac->startSEs[0] = lib.GetClip("se_start");
  pac->appearanceSE = lib.GetClip("se_appear");
  pac->killedSE = lib.GetClip("se_killed");
  pac->deadSE = lib.GetClip("se_dead");

  board->pieceTemplate = PieceTemplate();
  recorder->gameManager = gm;
  recorder->board = board;
  recorder->hpBarManager = hp;
  if (auto route = RouteDemo::TakePending()) {
    auto* demo = managers->AddComponent<RouteDemo>();
    demo->gameManager = gm;
    demo->board = board;
    recorder->demoRoute = board_link::RouteText(*route);
    demo->route = std::move(*route);
  }
  board->animManager = tweens;
  board->hpBarManager = hp;
  board->effectManager = effects;
  board->filterImage = filter;
  board->comboText = comboText;

  gm->board = board;
  gm->playAnimController = pac;
  gm->hpBarManager = hp;
  gm->animator = anim;
  gm->timeSlider = timeSlider;
  gm->filterImage = filter;
  gm->atackButton = atackButton;
  gm->healButton = healButton;

  auto* enemyNameLabel = enemyInfo->AddComponent<FighterNameLabel>();
  enemyNameLabel->stageManager = stage;
  enemyNameLabel->label = enemyName;
  auto* myNameLabel = myInfo->AddComponent<FighterNameLabel>();
  myNameLabel->stageManager = stage;
  myNameLabel->label = myName;
  myNameLabel->fighter = FighterNameLabel::Fighter::player;

  BuildAnimations(*anim,
                  Stage{enemyStage, enemy, enemyInfo, playerStage, myInfo, boardObj, boardPanel, flash});
}

std::vector<std::string> PlaySceneAssets() {
  std::vector<std::string> names = {"bg_battle",      "piece",          "piece_glow",   "player",
                                    "icon_attack",    "icon_heal",      "particle_dot", "particle_star",
                                    "particle_spark", "particle_heart", "se_swap",      "se_combo",
                                    "se_start",       "se_appear",      "se_killed",    "se_dead",
                                    "se_my_attack",   "bgm_1",          "bgm_2",        "bgm_3"};
  for (int n = 1; n <= 5; ++n) {
    names.push_back("enemy_" + std::to_string(n));
    names.push_back("se_enemy_attack_" + std::to_string(n));
  }
  return names;
}

std::vector<std::string> OnlyChosenEnemy(std::vector<std::string> names) {
  // Each enemy's picture and attack sound carry its character number.
  const std::string own = std::to_string(QuestManager::characterNumber);
  std::vector<std::string> kept;
  for (std::string& n : names) {
    const bool enemy = n.rfind("enemy_", 0) == 0 || n.rfind("se_enemy_attack_", 0) == 0;
    if (!enemy || n.substr(n.rfind('_') + 1) == own) kept.push_back(std::move(n));
  }
  return kept;
}

std::vector<std::string> PlaySceneStartAssets() { return OnlyChosenEnemy(PlaySceneAssets()); }

}  // namespace scenes
