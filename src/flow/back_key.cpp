/*
 * Polls for back on each update: parentScene wins over quitHandler; with neither, nothing happens.
 */
#include "flow/back_key.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"

void BackKey::Update() {
  if (!input().GetBackDown()) return;
  if (!parentScene.empty())
    engine().scenes().LoadScene(parentScene);
  else if (engine().quitHandler)
    engine().quitHandler();
}
