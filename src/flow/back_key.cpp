#include "flow/back_key.hpp"

#include "platform/core/engine.hpp"

std::function<void()> BackKey::quitHandler;

void BackKey::Update() {
  if (!input().GetKeyDown(eng::Key::Escape) && !input().GetKeyDown(eng::Key::Back)) return;
  if (!parentScene.empty())
    engine().scenes().LoadScene(parentScene);
  else if (quitHandler)
    quitHandler();
}
