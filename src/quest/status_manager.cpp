#include "quest/status_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/saved_values.hpp"

namespace {
struct ShownStatusLevel {
  int expLevel = 1;
};
}  // namespace

int& StatusManager::expLevel(eng::Engine& engine) { return engine.Context<ShownStatusLevel>().expLevel; }

void StatusManager::Start() {
  const int level = expLevel(engine()) = progress_keys::ReadExpLevel(engine());
  myData = &engine().resources().Require<MyData>("MyData");
  playerData = myData->GetMyData(level);
  if (playerName) playerName->text = "Lv." + std::to_string(level) + "：" + playerData.name;
  if (playerStatus)
    playerStatus->text = std::to_string(playerData.hp) + "\n" + std::to_string(playerData.atack) + "\n" +
                         std::to_string(playerData.heal);
}
