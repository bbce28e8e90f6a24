#include "flow/awake_manager.hpp"

#include "platform/core/engine.hpp"

void AwakeManager::Awake() {
  auto& services = engine().mobileServices();
  if (!services.IsInitialized()) services.Initialize();
}

void AwakeManager::Start() { StartSequence(waitForScene()); }

eng::Task AwakeManager::waitForScene() {
  for (int i = 0; i < 4; ++i) co_await eng::EndOfFrame();
  engine().scenes().LoadScene(sceneName);
}
