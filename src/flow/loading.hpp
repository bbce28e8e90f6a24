#pragma once
// The loading screen: loads the next scene in the background, animates "Now loading" meanwhile,
// and lets the new scene in once it is ready and a short extra wait has passed.
#include <memory>
#include <string>

#include "names/scene_names.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/ui_fwd.hpp"

class Loading : public eng::Component {
 private:
  std::shared_ptr<eng::AsyncSceneLoad> async;

 public:
  std::string nextStageName = scene_names::kPlay;
  eng::TextLabel* loadingText = nullptr;
  float waitSec = 1;
  float cycle = 1;

  eng::Task LoadData();

  // The background load, for the progress bar; null before the first frame (or for an unknown scene).
  [[nodiscard]] const eng::AsyncSceneLoad* asyncLoad() const { return async.get(); }
  [[nodiscard]] float elapsedInCycle() const { return time; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float time = 0;
};
