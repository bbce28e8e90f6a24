#include "flow/loading.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/text_label.hpp"

void Loading::Start() { StartSequence(LoadData()); }

eng::Task Loading::LoadData() {
  async = engine().scenes().LoadSceneInBackground(nextStageName);
  if (!async) co_return;  // unknown scene: the engine has logged it, the loading screen stays
  async->allowActivation = false;
  // A held-back load stops at 0.9: from there it only waits to be switched in.
  while (async->progress() < 0.9f) co_await eng::NextFrame();
  co_await eng::Seconds(waitSec);
  async->allowActivation = true;
}

void Loading::Update() {
  time += deltaTime();
  const float c = cycle;
  const char* text = nullptr;
  if (time <= c / 5)
    text = "Now loading";
  else if (time <= 2 * c / 5)
    text = "Now loading.";
  else if (time <= 3 * c / 5)
    text = "Now loading..";
  else if (time <= 4 * c / 5)
    text = "Now loading...";
  else if (time <= c)
    time = 0;
  // Beyond c nothing happens: a frame that jumps past the whole cycle stops the animation.
  if (text && loadingText) loadingText->text = text;
}
