#pragma once
// Start-up of the first scene: brings up the mobile services once per run, then moves on to the
// first real screen a few frames later (the services' first callbacks land in between).
#include <string>

#include "platform/core/component.hpp"

class AwakeManager : public eng::Component {
 public:
  AwakeManager() = default;
  explicit AwakeManager(std::string scene) : sceneName(std::move(scene)) {}

  eng::Task waitForScene();
  [[nodiscard]] const std::string& configuredScene() const { return sceneName; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // SceneName
  std::string sceneName;
};
