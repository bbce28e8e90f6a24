/*
 * Start turns the saved level into both labels in one pass, so the panel shows the level as it was
 * when the scene began.
 */
#include "quest/status_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/saved_values.hpp"

int StatusManager::expLevel = 1;

void StatusManager::Start() {
  expLevel = progress_keys::ReadExpLevel(engine());
  myData = &engine().resources().Require<MyData>("MyData");
  playerData = myData->GetMyData(expLevel);
  if (playerName) playerName->text = "Lv." + std::to_string(expLevel) + "：" + playerData.name;
  // Three lines, in this order: hp, atack, heal.
  if (playerStatus)
    playerStatus->text = std::to_string(playerData.hp) + "\n" + std::to_string(playerData.atack) + "\n" +
                         std::to_string(playerData.heal);
}
