/*
 * Awake prepares the mobile services if they are not initialised yet, and Start launches the
 * sequence that waits four frame ends before it switches scene.
 */
#include "flow/awake_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/services/mobile_services.hpp"

void AwakeManager::Awake() {
  auto& services = engine().mobileServices();
  if (!services.IsInitialized()) services.Initialize();
}

void AwakeManager::Start() { StartSequence(waitForScene()); }

eng::Task AwakeManager::waitForScene() {
  for (int i = 0; i < 4; ++i) co_await eng::EndOfFrame();
  engine().scenes().LoadScene(sceneName);
}
