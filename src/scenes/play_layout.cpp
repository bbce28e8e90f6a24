#include "scenes/play_layout.hpp"

#include <string>

#include "art/asset_names.hpp"
#include "battle/battle_recorder.hpp"
#include "battle/board.hpp"
#include "battle/effect_manager.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/piece.hpp"
#include "battle/play_anim_controller.hpp"
#include "battle/shake_him.hpp"
#include "battle/stage_manager.hpp"
#include "battle/tween_animation_manager.hpp"
#include "battle/ui_manager.hpp"
#include "names/object_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/clip_children.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/keep_clear.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

namespace {

using eng::Color;
using eng::Scene;
using eng::SceneObject;
using eng::Vec2;
using kit::FitLabel;
using kit::Label;
using kit::Node;
using kit::HpBar;
using kit::kEnemyHp;
using kit::kMyHp;
using kit::Panel;
using kit::Style;

// Palette: deep violet panels with warm ink outlines, matching the pastel pieces.
constexpr Color kPanel = Color::Rgb8(34, 26, 58, 0.86f);
constexpr Color kPanelEdge = Color::Rgb8(255, 233, 190, 0.85f);
constexpr Color kGold = Color::Rgb8(255, 217, 125);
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
// A thumb's touch area (126) apart, so that each keeps all of its own.
constexpr Vec2 kAtackButtonAt{930, 1512};
constexpr Vec2 kHealButtonAt{930, 1386};
// The hint sits in the strip between the banner (0..150) and the board (from 270).
constexpr float kHintY = 210;

// A rounded panel with a thin light edge (the edge is a slightly larger panel behind it).
SceneObject* EdgedPanel(Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                        float radius) {
  SceneObject* o = Node(s, parent, name, pos);
  Panel(s, o, "Edge", {0, 0}, size + Vec2{8, 8}, kPanelEdge, radius + 4);
  Panel(s, o, "Fill", {0, 0}, size, kPanel, radius);
  return o;
}

eng::ParticleEffect* Effect(Scene& s, SceneObject* parent, const std::string& name, const std::string& preset,
                            Vec2 pos) {
  auto* fx =
      Node(s, parent, name, pos)->AddComponent<eng::ParticleEffect>(s.engine().assets().GetParticle(preset));
  fx->name = preset;
  return fx;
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

// A taller screen: the board and the bars over it keep their places from the bottom edge (the
// board's geometry comes from the screen's width alone), the enemy's bar hangs from the top, and
// the stage between (the fighters, their effects and the choice buttons) is centred in the room
// that grows between them. Where the device keeps a strip at the bottom the banner rises into the
// strip under the board, and the hint moves from there to the stage's foot.
void FitStageToScreen(Scene& scene, const PlayLayout& l, SceneObject* effects) {
  const kit::Frame f = kit::FrameOf(scene);
  if (f.up == 0 && f.down == 0) return;
  const float lift = f.up / 2;
  auto raise = [](SceneObject* o, float dy) {
    eng::Vec3 p = o->localPosition();
    p.y += dy;
    o->SetLocalPosition(p);
  };
  raise(l.enemyInfo, f.up);
  for (SceneObject* o : {l.enemyStage, l.playerStage, effects, l.atackButton, l.healButton}) raise(o, lift);
  raise(l.myName->gameObject(), lift);
  l.flash->SetLocalPosition({l.flash->localPosition().x, f.height / 2, 0});
  l.flash->GetComponent<eng::LayoutBox>()->size = {kScreenW, f.height};
  // The hint in the strip between the banner and the board, else between the message box (its top
  // at 1310) and the player's name, when there is room for it.
  constexpr float kHintH = 60, kBoardBottom = 1.5f * kCell, kBannerH = 150;
  if (f.down + kBannerH + kHintH > kBoardBottom) {
    if (lift < kHintH) {
      l.statusText->gameObject()->SetActive(false);
    } else {
      l.statusText->gameObject()->SetLocalPosition({kScreenW / 2, 1313 + lift / 2, 0});
    }
  }
}

// The managers, first: their first frames run in creation order, and the stage must have loaded
// who fights before the bars read it.
void AddPlayManagers(Scene& scene, PlayLayout& l) {
  SceneObject* managers = Node(scene, nullptr, "Managers", {0, 0});
  l.recorder = managers->AddComponent<BattleRecorder>();
  l.stage = Node(scene, managers, "StageManager", {0, 0})->AddComponent<StageManager>();
  l.hp = Node(scene, managers, "HpBarManager", {0, 0})->AddComponent<HpBarManager>();
  l.ui = Node(scene, managers, "UIManager", {0, 0})->AddComponent<UIManager>();
  l.effects = Node(scene, managers, "EffectManager", {0, 0})->AddComponent<EffectManager>();
  l.tweens = Node(scene, managers, "TweenAnimationManager", {0, 0})->AddComponent<TweenAnimationManager>();
  l.gm = Node(scene, managers, "GameManager", {0, 0})->AddComponent<GameManager>();
  SceneObject* animObj = Node(scene, managers, "Animator", {0, 0});
  l.anim = animObj->AddComponent<eng::AnimationController>();
  l.pac = animObj->AddComponent<PlayAnimController>();
  l.se = Node(scene, managers, "SEAudioSource", {0, 0})->AddComponent<eng::AudioSource>();
  l.bgm = Node(scene, managers, "BGMAudioSource", {0, 0})->AddComponent<eng::AudioSource>();
  l.bgm->loop = true;
  l.bgm->volume = 0.6f;
  l.bgm->channel = eng::AudioChannel::Music;
}

// The background, the two fighters and their names and bars.
void AddPlayFighters(Scene& scene, SceneObject* canvas, eng::AssetLibrary& lib, PlayLayout& l) {
  // Background.
  const kit::BackgroundFit bg = kit::FitBackground(scene, asset_names::kBgBattle);
  Node(scene, canvas, "Background", bg.centre, bg.size)
      ->AddComponent<eng::Image>(Color{1, 1, 1, 1}, lib.GetSprite(bg.sprite));

  // The enemy, large in the upper part, on a soft shadow. Its clips move the whole group and
  // flash the picture alone.
  l.enemyStage = Node(scene, canvas, "Enemy", kEnemyAt);
  Panel(scene, l.enemyStage, "EnemyShadow", {0, -213}, {330, 56}, Color{0.05f, 0.02f, 0.1f, 0.35f}, 28);
  l.enemy = Node(scene, l.enemyStage, "EnemyImage", {0, 0}, {470, 470});
  l.enemyImage = l.enemy->AddComponent<eng::Image>();
  l.enemyImage->preserveAspect = true;

  // The player, small at the lower left of the stage.
  l.playerStage = Node(scene, canvas, "Player", kPlayerAt);
  Panel(scene, l.playerStage, "PlayerShadow", {0, -104}, {180, 34}, Color{0.05f, 0.02f, 0.1f, 0.35f}, 17);
  SceneObject* player = Node(scene, l.playerStage, "PlayerImage", {0, 0}, {236, 236});
  player->AddComponent<eng::Image>(Color{1, 1, 1, 1}, lib.GetSprite(asset_names::kPlayer))->preserveAspect =
      true;

  // The enemy's name and bar at the top.
  l.enemyInfo = EdgedPanel(scene, canvas, "EnemyInfo", {kScreenW / 2, 1846}, {1036, 124}, 30);
  l.enemyName = FitLabel(scene, l.enemyInfo, "EnemyName", {-225, 26}, {540, 60}, "",
                      Style(46, kGold, eng::HAlign::Left, true, 5));
  l.enemyHpText = FitLabel(scene, l.enemyInfo, "EnemyHPText", {295, 26}, {380, 60}, "HP ",
                        Style(42, Color{1, 1, 1, 1}, eng::HAlign::Right, true, 5));
  HpBar(scene, l.enemyInfo, object_names::kEnemyHPSlider, {0, -30}, {990, 30}, kEnemyHp, 1);  // a share

  // The player's name and bar just above the board.
  l.myInfo = Node(scene, canvas, "MyInfo", {0, 0});
  l.myName = FitLabel(scene, l.myInfo, "MyName", {kPlayerAt.x, 1338}, {280, 44}, "",
                   Style(32, Color{1, 1, 1, 1}, eng::HAlign::Center, true, 5));
  Panel(scene, l.myInfo, "MyHPBack", {kScreenW / 2, 1188}, {1064, 34}, Color{0.08f, 0.05f, 0.14f, 0.7f}, 17);
  l.myHpText = FitLabel(scene, l.myInfo, "MyHPText", {100, 1188}, {170, 36}, "HP ",
                     Style(30, kMyHp, eng::HAlign::Center, true, 4));
  HpBar(scene, l.myInfo, object_names::kMyHPSlider, {630, 1188}, {850, 20}, kMyHp, 1);
}

// The board and the filter over it while an exchange plays.
void AddPlayBoard(Scene& scene, SceneObject* canvas, eng::AssetLibrary& lib, PlayLayout& l) {
  // The board: a dark tray with a checker of cells; the pieces become its children.
  l.boardObj = Node(scene, canvas, "Board", {kScreenW / 2, 720}, {kScreenW, 5 * kCell + 8});
  l.board = l.boardObj->AddComponent<Board>();
  // Pieces falling in show from the board's top edge on, not over the messages and the enemy; a
  // piece carried by the finger (or a link's route) is drawn whole.
  l.boardObj->AddComponent<eng::ClipChildren>()->clips = [board = l.board](const SceneObject& o) {
    return !o.GetComponent<Piece>() || board->HoldsInGrid(o);
  };
  l.boardPanel = Node(scene, l.boardObj, "BoardPanel", {0, 0});
  // The system's notices keep off the board (a route shown on it) and the message box.
  Panel(scene, l.boardPanel, "Tray", {0, 0}, {kScreenW, 5 * kCell + 8}, Color::Rgb8(26, 17, 46, 0.96f), 0)
      ->AddComponent<eng::KeepClear>();
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) {
      const Vec2 c{x * kCell + kCell / 2 - kScreenW / 2, (y + 1.5f) * kCell + kCell / 2 - 720};
      const float a = (x + y) % 2 == 0 ? 0.10f : 0.04f;
      Panel(scene, l.boardPanel, "Cell", c, {kCell - 8, kCell - 8}, Color{1, 1, 1, a}, 24);
    }

  // Shown over the board while an exchange plays, with a sword emblem that trembles while it is
  // shown (a shaker on the fighters themselves would never let them stand still).
  l.filter = Node(scene, canvas, "FilterImage", {kScreenW / 2, 720}, {kScreenW, 5 * kCell});
  l.filter->AddComponent<eng::Image>(Color::Rgb8(12, 6, 28, 0.55f));
  SceneObject* emblem = Node(scene, l.filter, "BattleEmblem", {0, 0}, {300, 300});
  emblem->AddComponent<eng::Image>(Color{1, 1, 1, 0.3f}, lib.GetSprite(asset_names::kIconAttack))
      ->preserveAspect = true;
  if (!scene.engine().settings().Get(eng::setting_keys::kReduceMotion)) emblem->AddComponent<ShakeHim>();
}

// The particle effects on the fighters and the flash of hits; the effects' parent.
SceneObject* AddPlayEffects(Scene& scene, SceneObject* canvas, PlayLayout& l) {
  // Particle effects on the fighters.
  SceneObject* fx = Node(scene, canvas, "Effects", {0, 0});
  l.fxMyAtack = Effect(scene, fx, "MyAtackParticle", asset_names::kFxMyAttack, kEnemyAt);
  l.fxEnemyHeal = Effect(scene, fx, "EnemyHealParticle", asset_names::kFxEnemyHeal, kEnemyAt);
  l.fxEnemyAppear = Effect(scene, fx, "EnemyAppearedParticle", asset_names::kFxAppearEnemy, kEnemyAt);
  l.fxKilled = Effect(scene, fx, "KilledParticle", asset_names::kFxKilled, kEnemyAt);
  const Vec2 hitAt = kPlayerAt + Vec2{40, 10};
  for (int n = 1; n <= 3; ++n)
    l.fxEnemyAtack.push_back(Effect(scene, fx, "EnemyAtackParticle" + std::to_string(n),
                                    asset_names::EnemyAttackEffect(n), hitAt));
  l.fxRecord = Node(scene, fx, "RecordAtackParticle", hitAt)->AddComponent<eng::ParticleEffect>();
  l.fxRecord->name = "record_attack";
  l.fxMyHeal = Effect(scene, fx, "MyHealParticle", asset_names::kFxMyHeal, kPlayerAt);
  l.fxMeAppear = Effect(scene, fx, "IAppearedParticle", asset_names::kFxAppearMe, kPlayerAt);
  l.fxDead = Effect(scene, fx, "DeadParticle", asset_names::kFxDead, kPlayerAt);

  // The white flash of hits (off-screen at rest, see kPlayFlashAway).
  l.flash = Node(scene, canvas, "Flash", {kScreenW / 2 - kPlayFlashAway, kScreenH / 2}, {kScreenW, kScreenH});
  l.flash->AddComponent<eng::Image>(Color{1, 1, 1, 1});
  l.flash->opacity = 0;

  return fx;
}

// The message box, the band under the board with its hint, the choice of attack or heal and the
// countdown of a move.
void AddPlayControls(Scene& scene, SceneObject* canvas, PlayLayout& l) {
  // The message box: the board places it one cell above the top row, where combos show big.
  l.comboText = EdgedPanel(scene, canvas, "ComboText", {kScreenW / 2, 1260}, {1036, 100}, 26);
  l.comboText->AddComponent<eng::KeepClear>();
  eng::TextStyle actionStyle = Style(44, Color{1, 1, 1, 1}, eng::HAlign::Center, true, 5);
  actionStyle.wrap = true;  // long names and moves take a second line
  actionStyle.lineSpacing = 1.12f;
  l.actionText = FitLabel(scene, l.comboText, "ActionText", {0, 0}, {1000, 100}, "", actionStyle);

  // A dark band under the board, and a hint on it.
  Node(scene, canvas, "Footer", {kScreenW / 2, 133}, {kScreenW, 266})
      ->AddComponent<eng::Image>(Color::Rgb8(22, 14, 40, 0.9f));
  l.statusText =
      FitLabel(scene, canvas, "StatusText", {kScreenW / 2, kHintY}, {1000, 60},
            "同じ色を3つ以上そろえて消そう！", Style(36, Color{1, 1, 1, 0.9f}, eng::HAlign::Center, true, 4));
  l.statusText->style.wrap = true;

  // Attack starts chosen; the heal label's scene colour is its half-transparent look.
  l.atackButton = ChoiceButton(scene, canvas, "AtackButton", kAtackButtonAt, asset_names::kIconAttack,
                               "こうげき", kAtackText, 1);
  l.healButton = ChoiceButton(scene, canvas, "HealButton", kHealButtonAt, asset_names::kIconHeal, "かいふく",
                              kHealText.WithAlpha(0.5f), 0.5f);

  // The countdown of a move, following the finger.
  SceneObject* timeObj = Node(scene, canvas, "TimeSlider", {-100, -100}, {190, 30});
  l.timeSlider = timeObj->AddComponent<eng::Slider>();
  l.timeSlider->minValue = 0;
  l.timeSlider->maxValue = 7;
  l.timeSlider->value = 7;
  l.timeSlider->fillColor = Color::Rgb8(255, 200, 84);
  l.timeSlider->backColor = Color::Rgb8(24, 16, 38, 0.85f);
  l.timeSlider->cornerRadius = 15;
}

}  // namespace

PlayLayout BuildPlayLayout(Scene& scene) {
  PlayLayout l{};
  eng::AssetLibrary& lib = scene.engine().assets();
  // In creation order, which is the order of first frames and of drawing.
  AddPlayManagers(scene, l);
  SceneObject* canvas = Node(scene, nullptr, object_names::kCanvas, {0, 0});
  canvas->AddComponent<eng::Canvas>();
  AddPlayFighters(scene, canvas, lib, l);
  AddPlayBoard(scene, canvas, lib, l);
  SceneObject* fx = AddPlayEffects(scene, canvas, l);
  AddPlayControls(scene, canvas, l);
  FitStageToScreen(scene, l, fx);
  return l;
}

}  // namespace scenes
