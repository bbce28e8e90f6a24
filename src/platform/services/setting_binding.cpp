/*
 * Shows the setting once at the start, then again on each change whose name matches key.
 */
#include "platform/services/setting_binding.hpp"

#include "platform/engine/engine.hpp"

namespace eng {

void SettingBinding::Awake() {
  if (show) show();
  listening_ = engine().settings().Listen([this](const SettingKey& changed) {
    if (changed.name == key && show) show();
  });
}

}  // namespace eng
