#pragma once
// The weight of the battle's blows: when a bar starts to move, its amount pops over the fighter it
// hits or heals; every removed group bursts into sparks of its kind's colour where it stood, with the
// combo count popping there; big blows and long combos shake what they hit. It only watches: it
// reads the bars' targets and is told of each removed group, and changes nothing of the battle.
#include <functional>
#include <optional>
#include <string>

#include "battle/board_grid.hpp"
#include "platform/core/component.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/core/math.hpp"

class Board;
class HpBarManager;
class PopLayer;

class HitFeedback : public eng::Component {
 public:
  static constexpr eng::Color kDamageColor = eng::Color::Rgb8(255, 96, 84);
  static constexpr eng::Color kHealColor = eng::Color::Rgb8(120, 236, 140);
  static constexpr eng::Color kComboColor = eng::Color::Rgb8(255, 226, 120);

  HpBarManager* hpBarManager = nullptr;
  Board* board = nullptr;
  PopLayer* layer = nullptr;
  eng::SceneObject* enemy = nullptr;       // where the enemy's amounts pop, and what its hits shake
  eng::SceneObject* player = nullptr;      // the same for the player
  eng::SceneObject* boardShake = nullptr;  // what long combos shake
  eng::Vec2 enemyPopLift{0, 60};           // the amounts start a little above each fighter's middle
  eng::Vec2 playerPopLift{0, 120};
  // A box that the amounts stay under while it shows (the first battle's lesson over the stage):
  // an amount whose rise would reach into it starts that much lower.
  std::function<std::optional<eng::Rect>()> keepUnder;

  // The look of an amount: its text, colour, size and the shake it gives (0: none).
  struct AmountLook {
    std::string text;
    eng::Color color;
    float size;
    float shake;
  };
  // change is the bar's new target minus its old one; maxHp the fighter's maximum.
  static AmountLook LookOfChange(int change, int maxHp);
  struct ComboLook {
    std::string text;
    float size;
    float shake;
  };
  static ComboLook LookOfCombo(int count);

  // Called by the board as each group is removed (after it has counted the combo).
  void OnGroupRemoved(const MatchGroup& group);

 protected:
  void Update() override;

 private:
  void PopChange(int change, int maxHp, eng::SceneObject* over, eng::Vec2 lift);
  void Shake(eng::SceneObject* target, float amount);
  bool seen_ = false;
  int lastEnemyTarget_ = 0;
  int lastMyTarget_ = 0;
  bool reduceMotion_ = false;  // the player's 動きをへらす, read every frame
};
