#include "quest/status_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/progress_keys.hpp"

int StatusManager::expLevel = 1;

void StatusManager::Start() {
  expLevel = engine().progress().GetInt(progress_keys::kExpLevel, 1);
  myData = &engine().resources().Require<MyData>("MyData");
  playerData = myData->GetMyData(expLevel);
  if (playerName) playerName->text = "Lv." + std::to_string(expLevel) + "：" + playerData.name;
  if (playerStatus)
    playerStatus->text = std::to_string(playerData.hp) + "\n" + std::to_string(playerData.atack) + "\n" +
                         std::to_string(playerData.heal);
}
