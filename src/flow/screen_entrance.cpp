/*
 * Moves parts from a displaced, faded or scaled look to their resting look. Update advances one
 * shared clock, adopts new children as parts and applies the eased progress; Draw adopts too,
 * catching children added after Update. Once all parts have arrived, done_ ends the work.
 */
#include "flow/screen_entrance.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"

void ScreenEntrance::Add(eng::SceneObject* target, float delay, eng::Vec2 from, float fromScale, bool fade) {
  parts.push_back(Part{eng::Ref<eng::SceneObject>(target), delay, from, fromScale, fade});
}

float ScreenEntrance::Settle(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Ease-out with a slight overshoot (back easing).
  constexpr float c1 = 1.2f;
  constexpr float c3 = c1 + 1;
  const float u = t - 1;
  // At t = 0.5, u is -0.5 and the result is 1 - 0.275 + 0.3 = 1.025, slightly past the place; the
  // ends give 0 and 1.
  return 1 + c3 * u * u * u + c1 * u * u;
}

void ScreenEntrance::Apply(Part& p, float k) const {
  eng::SceneObject* o = p.target.get();
  if (!o) return;
  const float e = Settle(k);
  o->animOffset = p.from * (1 - e);
  if (p.fromScale != 1) o->scale = p.fromScale + (1 - p.fromScale) * e;
  if (p.fade) o->opacity = std::clamp(k * 1.6f, 0.0f, 1.0f);
}

void ScreenEntrance::Adopt() {
  if (!staggerChildrenOf || done_) return;
  const auto& list = staggerChildrenOf->children();
  for (; adopted_ < list.size(); ++adopted_) {
    // In its turn, and never before it appears.
    const float turn = staggerDelay + staggerStep * static_cast<float>(adopted_);
    // The fourth child is due at 0.1 + 3 * 0.07 = 0.31 s; found only at 0.5 s, it starts then
    // rather than partway through.
    Add(list[adopted_], std::max(turn, time_), staggerFrom);
    Apply(parts.back(), 0);
  }
}

void ScreenEntrance::Update() {
  if (done_) return;
  // The first call leaves time_ at 0, so a long loading frame cannot swallow the start.
  if (begun_) time_ += deltaTime();
  begun_ = true;
  Adopt();
  bool all = true;
  for (Part& p : parts) {
    const float k = duration > 0 ? (time_ - p.delay) / duration : 1.0f;
    all = all && k >= 1;
    Apply(p, std::clamp(k, 0.0f, 1.0f));
  }
  if (all) {
    // Settled exactly: nothing of the entrance stays on the screen's objects.
    for (Part& p : parts)
      if (eng::SceneObject* o = p.target.get()) {
        o->animOffset = {0, 0};
        if (p.fromScale != 1) o->scale = 1;
        if (p.fade) o->opacity = 1;
      }
    done_ = true;
  }
}
