/*
 * Fills a status panel once, at start, from the saved level and the growth record for it.
 */
#include "quest/status_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/resource_store.hpp"
#include "progress/player_lines.hpp"
#include "progress/saved_values.hpp"

namespace {
struct ShownStatusLevel {
  int expLevel = 1;
};
}  // namespace

int& StatusManager::expLevel(eng::Engine& engine) { return engine.Context<ShownStatusLevel>().expLevel; }

void StatusManager::Start() {
  // The chained assignment also updates the engine-held level, so it matches what the panel shows.
  const int level = expLevel(engine()) = progress_keys::ReadExpLevel(engine());
  myData = &engine().resources().Require<MyData>(MyData::kName);
  playerData = myData->GetMyData(level);
  ShowPlayerLines(playerName, playerStatus, level, playerData);
}
