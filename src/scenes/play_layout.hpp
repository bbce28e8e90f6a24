#pragma once
// The battle scene's objects and where they stand: the enemy above, the board below, the bars,
// the message box, the two choice buttons. Wiring and clips come after (play_wiring, play_animations).
#include <vector>

#include "platform/core/core_fwd.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"

class BattleRecorder;
class Board;
class EffectManager;
class GameManager;
class HpBarManager;
class PlayAnimController;
class StageManager;
class TweenAnimationManager;
class UIManager;

namespace scenes {

// The white flash rests off-screen: a clip brings it on by an offset, since ending a clip puts
// opacity back to 1 and would leave a white screen.
constexpr float kPlayFlashAway = 3000;

// Everything the wiring and the clips reach, as the layout made it.
struct PlayLayout {
  // Managers. The recorder comes first: it notes the random source before the first draw.
  BattleRecorder* recorder;
  StageManager* stage;
  HpBarManager* hp;
  UIManager* ui;
  EffectManager* effects;
  TweenAnimationManager* tweens;
  GameManager* gm;
  eng::AnimationController* anim;
  PlayAnimController* pac;
  eng::AudioSource* se;
  eng::AudioSource* bgm;

  // The fighters and their panels.
  eng::SceneObject* enemyStage;  // the enemy's group: moves, scales, fades
  eng::SceneObject* enemy;       // the picture alone: hit flashes
  eng::Image* enemyImage;
  eng::SceneObject* playerStage;  // the player's group
  eng::SceneObject* enemyInfo;
  eng::TextLabel* enemyName;
  eng::TextLabel* enemyHpText;
  eng::SceneObject* myInfo;
  eng::TextLabel* myName;
  eng::TextLabel* myHpText;

  // The board and what shows over it.
  eng::SceneObject* boardObj;
  Board* board;
  eng::SceneObject* boardPanel;
  eng::SceneObject* filter;
  eng::SceneObject* flash;
  eng::SceneObject* comboText;
  eng::TextLabel* actionText;
  eng::TextLabel* statusText;
  eng::SceneObject* atackButton;
  eng::SceneObject* healButton;
  eng::Slider* timeSlider;

  // Particle effects.
  eng::ParticleEffect* fxMyAtack;
  eng::ParticleEffect* fxEnemyHeal;
  eng::ParticleEffect* fxEnemyAppear;
  eng::ParticleEffect* fxKilled;
  std::vector<eng::ParticleEffect*> fxEnemyAtack;
  eng::ParticleEffect* fxRecord;
  eng::ParticleEffect* fxMyHeal;
  eng::ParticleEffect* fxMeAppear;
  eng::ParticleEffect* fxDead;
};

// Creates the scene's objects and components in their order of first frames.
PlayLayout BuildPlayLayout(eng::Scene& scene);

}  // namespace scenes
