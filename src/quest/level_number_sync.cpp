#include "quest/level_number_sync.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"
#include "progress/progress_keys.hpp"
#include "progress/saved_values.hpp"

void LevelNumberSync::Start() {
  auto& store = engine().progress();
  const int open = progress_keys::ReadPlayerLevel(engine());
  // Derived from "playerLevel" at every visit, so it needs no flush of its own: the next flush of
  // the game keeps it, and a lost write is rebuilt here.
  if (store.GetInt(progress_keys::kLevelNumber, 1) != open)
    store.SetInt(progress_keys::kLevelNumber, open);
}
