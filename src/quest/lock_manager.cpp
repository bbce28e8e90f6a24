#include "quest/lock_manager.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"
#include "progress/progress_keys.hpp"

void LockManager::Start() {
  yourLevel = engine().progress().GetInt(progress_keys::kLevelNumber, 1);
  // A count below 0 hides everything rather than reading before the list; empty entries are skipped.
  for (std::size_t i = static_cast<std::size_t>(std::max(yourLevel, 0)); i < questButtons.size(); ++i)
    if (questButtons[i]) questButtons[i]->SetActive(false);
}
