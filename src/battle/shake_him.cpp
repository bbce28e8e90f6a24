/*
 * Stacks delayed shakes: nothing here waits for or cancels an earlier one.
 */
#include "battle/shake_him.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/tweens.hpp"

void ShakeHim::Update() {
  engine().tweens().ShakePosition(gameObject(), {{"y", 20}, {"x", 20}, {"delay", 1}, {"time", 1.0f}});
}
