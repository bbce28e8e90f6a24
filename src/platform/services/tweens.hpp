#pragma once
// The tween facility: position shakes with named arguments.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"

namespace eng {

class SceneObject;

using TweenArg = std::variant<int, float>;
// Named arguments in the order given ("x", "y", "delay", "time").
using TweenArgs = std::vector<std::pair<std::string, TweenArg>>;

class Tweens {
 public:
  // Shakes the object's drawn position by up to x and y pixels, starting after delay seconds and
  // lasting time seconds, with the amount fading out over the shake. The arguments may come in any
  // order, as ints or floats; a missing amount or delay is 0, a missing time is 1 second.
  void ShakePosition(SceneObject* target, const TweenArgs& args);
  // Advances every shake by dt (the engine calls this once per frame, after the updates). Each
  // object with shakes gets the sum of their offsets in shakeOffset, 0 once the last has ended.
  // The offsets come from the facility's own random stream, so shakes never change the game's draws.
  void Tick(double dt);
  void Clear() { shakes_.clear(); }
  [[nodiscard]] std::size_t activeCount() const { return shakes_.size(); }

 private:
  struct Shake {
    Ref<SceneObject> target;
    Vec2 amount;
    double delay;
    double time;
    double elapsed = 0;
  };
  float RandSigned();  // uniform in [-1, 1]
  std::vector<Shake> shakes_;
  std::uint64_t rng_ = 0x9E3779B97F4A7C15ULL;
};

}  // namespace eng
