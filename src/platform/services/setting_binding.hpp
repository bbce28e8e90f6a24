#pragma once
// Keeps a view of one setting (a row of the settings screen, a switch elsewhere) showing its value:
// it shows it when the scene starts and again whenever the setting changes, whoever changed it.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/settings.hpp"

namespace eng {

class SettingBinding : public Component {
 public:
  std::string key;             // the setting's name
  std::function<void()> show;  // reads the setting and shows it

 protected:
  void Awake() override;

 private:
  Settings::Listening listening_;
};

}  // namespace eng
