#include "flow/loading_bar.hpp"

#include "flow/loading.hpp"
#include "platform/ui/slider.hpp"

void LoadingBar::Update() {
  if (!loading || !bar) return;
  const eng::AsyncSceneLoad* load = loading->asyncLoad();
  if (!load) return;
  bar->minValue = 0;
  bar->maxValue = 1;
  // 0.9 means "ready and waiting"; show that as a full bar.
  bar->value = load->progress() >= 0.9f ? 1.0f : load->progress() / 0.9f;
}
