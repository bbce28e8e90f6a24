/*
 * Keeps a list of running position shakes and turns them into one random offset per object each
 * tick. ShakePosition appends an entry; Tick ages it, fades its amount and removes it when its
 * time is up. Offsets are written before finished shakes are removed, so an object's last shake
 * leaves zero behind.
 */
#include "platform/services/tweens.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"

namespace eng {

namespace {
float AsFloat(const TweenArg& a) {
  return std::visit([](auto v) { return static_cast<float>(v); }, a);
}
}  // namespace

void Tweens::ShakePosition(SceneObject* target, const TweenArgs& args) {
  if (!target) return;
  Shake s{Ref<SceneObject>(target), Vec2{0, 0}, 0.0, 1.0};
  for (const auto& [name, value] : args) {
    const float v = AsFloat(value);
    // NaN or infinity leaves the default in place, and unknown names are ignored.
    if (!std::isfinite(v)) continue;
    if (name == "x")
      s.amount.x = std::abs(v);
    else if (name == "y")
      s.amount.y = std::abs(v);
    else if (name == "delay")
      s.delay = std::max(0.0f, v);
    else if (name == "time")
      s.time = std::max(0.0f, v);
  }
  shakes_.push_back(s);
}

float Tweens::RandSigned() {
  // xorshift64*
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits, which a float holds exactly: 0 maps to -1 and 16777215 to 1.
  const auto bits = (rng_ * 0x2545F4914F6CDD1DULL) >> 40;
  return static_cast<float>(bits) / static_cast<float>((1 << 24) - 1) * 2 - 1;
}

void Tweens::Tick(double dt) {
  // Entries whose object is gone must go first, since the loops below use the pointer unchecked.
  std::erase_if(shakes_, [](const Shake& s) { return !s.target; });
  // Overlapping shakes of one object do not add up: the object shakes by the largest amount still
  // left, so a shake requested every frame stays the size it asked for at any frame rate.
  std::vector<std::pair<SceneObject*, Vec2>> amounts;
  for (auto& s : shakes_) {
    SceneObject* o = s.target.get();
    auto it = std::find_if(amounts.begin(), amounts.end(), [&](const auto& a) { return a.first == o; });
    if (it == amounts.end()) {
      amounts.emplace_back(o, Vec2{0, 0});
      it = amounts.end() - 1;
    }
    s.elapsed += dt;
    if (s.elapsed < s.delay) continue;
    const double progress = s.time > 0 ? (s.elapsed - s.delay) / s.time : 1.0;
    if (progress >= 1) continue;  // over: dropped below
    // Amount 10, delay 0.5, time 2: at elapsed 1.5 half is left, so up to 5 pixels.
    const float left = static_cast<float>(1 - progress);
    it->second.x = std::max(it->second.x, std::abs(s.amount.x) * left);
    it->second.y = std::max(it->second.y, std::abs(s.amount.y) * left);
  }
  for (auto& [o, a] : amounts) {
    o->shakeOffset.x = RandSigned() * a.x;
    o->shakeOffset.y = RandSigned() * a.y;
  }
  std::erase_if(shakes_,
                [](const Shake& s) { return s.elapsed >= s.delay && s.elapsed - s.delay >= s.time; });
}

}  // namespace eng
