#include "battle/hit_feedback.hpp"

#include <algorithm>
#include <cmath>

#include "battle/board.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/pop_layer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/tweens.hpp"
#include "platform/ui/image.hpp"

using eng::Color;
using eng::Vec2;

HitFeedback::AmountLook HitFeedback::LookOfChange(int change, int maxHp) {
  const bool heal = change > 0;
  const int amount = std::abs(change);
  // The share of the fighter's whole bar sets the weight: a tenth is an ordinary blow, half a huge one.
  const float share = maxHp > 0 ? static_cast<float>(amount) / static_cast<float>(maxHp) : 0.0f;
  const float weight = std::clamp(share / 0.5f, 0.0f, 1.0f);
  AmountLook look;
  look.text = heal ? "+" + std::to_string(amount) : std::to_string(amount);
  look.color = heal ? kHealColor : kDamageColor;
  look.size = 72 + 88 * weight;
  // Only heavy blows shake, and harder the heavier they are; heals never do.
  look.shake = !heal && share >= 0.2f ? 8 + 16 * weight : 0;
  return look;
}

HitFeedback::ComboLook HitFeedback::LookOfCombo(int count) {
  const float grow = static_cast<float>(std::clamp(count, 1, 10) - 1);
  return {std::to_string(count) + "コンボ", 60 + 9 * grow,
          count >= 4 ? 4 + 2 * static_cast<float>(std::min(count, 10) - 4) : 0};
}

void HitFeedback::Update() {
  reduceMotion_ = engine().settings().Get(eng::setting_keys::kReduceMotion);
  if (!hpBarManager || !layer) return;
  // The first look takes the bars as the battle set them up.
  if (!seen_) {
    seen_ = true;
    lastEnemyTarget_ = hpBarManager->_enemyHP;
    lastMyTarget_ = hpBarManager->_myHP;
    return;
  }
  if (hpBarManager->_enemyHP != lastEnemyTarget_) {
    PopChange(hpBarManager->_enemyHP - lastEnemyTarget_, hpBarManager->maxEnemyHP, enemy, enemyPopLift);
    lastEnemyTarget_ = hpBarManager->_enemyHP;
  }
  if (hpBarManager->_myHP != lastMyTarget_) {
    PopChange(hpBarManager->_myHP - lastMyTarget_, hpBarManager->maxMyHP, player, playerPopLift);
    lastMyTarget_ = hpBarManager->_myHP;
  }
}

void HitFeedback::PopChange(int change, int maxHp, eng::SceneObject* over, Vec2 lift) {
  const AmountLook look = LookOfChange(change, maxHp);
  PopLayer::Pop pop{look.text, (over ? over->position().xy() : Vec2{}) + lift, look.color, look.size, 1.1f,
                    150};
  if (const std::optional<eng::Rect> box = keepUnder ? keepUnder() : std::nullopt) {
    const float halfWidth = PopLayer::WidthOf(pop.text, pop.size) / 2, halfHeight = pop.size / 2;
    const bool across = pop.at.x + halfWidth > box->x && pop.at.x - halfWidth < box->x + box->w;
    if (across && pop.at.y + pop.rise + halfHeight > box->y && pop.at.y - halfHeight < box->y + box->h)
      pop.at.y = box->y - pop.rise - halfHeight;
  }
  layer->AddPop(pop);
  if (look.shake > 0) Shake(over, look.shake);
}

void HitFeedback::OnGroupRemoved(const MatchGroup& group) {
  if (!board || !layer || group.cells.empty()) return;
  Vec2 sum{};
  for (const GridPos& c : group.cells) {
    const Vec2 cell{static_cast<float>(c.x), static_cast<float>(c.y)};
    const Vec2 at = board->GetPieceWorldPos(cell).xy();
    sum = sum + at;
    // The spark takes the colour the piece is drawn in.
    Color color = kComboColor;
    if (const Piece* p = board->PieceAt(cell))
      if (const auto* img = p->gameObject()->GetComponent<eng::Image>()) color = img->color.WithAlpha(1);
    // Softer for a player who asked for less motion: fewer sparks, flying less far.
    if (reduceMotion_)
      layer->AddBurst(at, color, 6, 420);
    else
      layer->AddBurst(at, color, 14);
  }
  const Vec2 centre = sum * (1.0f / static_cast<float>(group.cells.size()));
  const int count = hpBarManager ? hpBarManager->comboCount : 1;
  const ComboLook look = LookOfCombo(count);
  layer->AddPop({look.text, centre, kComboColor, look.size, 0.8f, 110});
  if (look.shake > 0) Shake(boardShake, look.shake);
}

void HitFeedback::Shake(eng::SceneObject* target, float amount) {
  if (!target || reduceMotion_) return;  // 動きをへらす: no shake
  // Short and strong: a quarter of a second, fading out.
  engine().tweens().ShakePosition(target, {{"x", amount}, {"y", amount * 0.6f}, {"time", 0.25f}});
}
